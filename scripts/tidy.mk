# clang-tidy over the files that the tree TREE compiles (configured by the tidy preset, without
# precompiled headers, which clang-tidy cannot read), one job a file under the calling make's
# job slots. A finding, or a compiler warning (the tree has -Werror), fails the file.
# FILES=code: the game's libraries, programs and tools; FILES=tests: the tests' own files;
# FILES=all: both.
# Usage: $(MAKE) -f scripts/tidy.mk TREE=build-tidy FILES=code|tests
TREE ?= build-tidy
FILES ?= code
CLANG_TIDY ?= clang-tidy-14
SHELL := bash
.SHELLFLAGS := -o pipefail -c

# The project's own files; the sources the build writes (the card pictures, moc's) are left out.
all := $(filter-out $(abspath $(TREE))/%,\
  $(shell sed -n 's/^ *"file": "\(.*\)"$$/\1/p' $(TREE)/compile_commands.json))
tests := $(filter $(abspath tests)/%,$(all))
code := $(filter-out $(tests),$(all))
sources := $($(FILES))
ifeq ($(sources),)
  $(error no file to check: FILES is code or tests, and $(TREE) must be configured)
endif

.PHONY: all $(sources)
all: $(sources)
	@echo "clang-tidy: $(words $(sources)) files ($(FILES)), no finding"
$(sources):
	@$(CLANG_TIDY) -p $(TREE) --quiet $@ 2>&1 | { grep -v -E '^[0-9]+ warnings? generated\.$$' || true; }
