# clang-tidy over every file that the tree TREE compiles (configured by the tidy preset, without
# precompiled headers, which clang-tidy cannot read), one job a file under the calling make's
# job slots. A finding, or a compiler warning (the tree has -Werror), fails the file.
# Usage: $(MAKE) -f scripts/tidy.mk TREE=build-tidy
TREE ?= build-tidy
CLANG_TIDY ?= clang-tidy-14
SHELL := bash
.SHELLFLAGS := -o pipefail -c

# The project's own files; the sources the build writes (the card pictures, moc's) are left out.
sources := $(filter-out $(abspath $(TREE))/%,\
  $(shell sed -n 's/^ *"file": "\(.*\)"$$/\1/p' $(TREE)/compile_commands.json))

.PHONY: all $(sources)
all: $(sources)
	@echo "clang-tidy: $(words $(sources)) files, no finding"
$(sources):
	@$(CLANG_TIDY) -p $(TREE) --quiet $@ 2>&1 | { grep -v -E '^[0-9]+ warnings? generated\.$$' || true; }
