# The two commands a newcomer needs: `make run` plays the game, `make test` runs every test.
JOBS ?= $(shell nproc)
# Each tree's settings are a preset of CMakePresets.json, which also names its folder:
#   normal    build/           the game, its tools and every test
#   sanitize  build-sanitize/  the core and its tests with AddressSanitizer and UBSan
#   thread    build-thread/    the tests of the threaded code (label `threads`) with ThreadSanitizer
#   tidy      build-tidy/      clang-14 configured without precompiled headers, for clang-tidy
#   clang     build-clang/     everything with clang-14 (`make check-clang`, not in `make test`)
#   fuzz      build-fuzz/      the libFuzzer target over the replay input (clang)
# Every warning is an error in these trees; a build configured by hand without a preset keeps
# warnings as warnings. More settings for the normal tree: CMAKE_FLAGS=-DNAME=VALUE.
BUILD_DIR := build
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60
# The mutation run's copies of the tree and their builds; how many mutants are tried at once.
MUTANTS_DIR ?= build-mutants
MUTANT_JOBS ?= 3
# The code mutated: the game's (cards,game), or the statistics tool's (tools/stats).
MUTANTS_FOLDER ?= cards,game

.PHONY: all deps build test test-sanitize check-normal check-sanitize check-thread check-tidy \
        check-tidy-tests tidy-tests check-clang steady fuzz mutants run package bench clean

all: build

deps:
	scripts/deps.sh all

$(BUILD_DIR)/CMakeCache.txt:
	cmake --preset normal $(CMAKE_FLAGS)

build: $(BUILD_DIR)/CMakeCache.txt
	cmake --build --preset normal -j $(JOBS)

# The trees side by side, sharing $(JOBS) job slots (make's jobserver reaches the builds
# through the `+` lines), so that none waits for another's slow tail; output is grouped per
# file and per test run. `.ci/run` runs this.
test:
	scripts/deps.sh test
	$(MAKE) -j $(JOBS) --output-sync=target --no-print-directory check-normal check-sanitize \
	  check-thread check-tidy

# The sanitizer build alone.
test-sanitize:
	scripts/deps.sh build
	$(MAKE) -j $(JOBS) --output-sync=target --no-print-directory check-sanitize

# Each tree is configured every time, so that a change of its preset reaches an old folder.
check-normal:
	cmake --preset normal $(CMAKE_FLAGS)
	+cmake --build --preset normal
	ctest --preset normal -j $(JOBS)

check-sanitize:
	cmake --preset sanitize
	+cmake --build --preset sanitize
	ctest --preset sanitize -j $(JOBS)

# Builds only what the tests labelled `threads` run, and runs only those.
check-thread:
	cmake --preset thread
	+cmake --build --preset thread
	ctest --preset thread -j $(JOBS)

# The tidy tree is not compiled: clang-tidy parses each file once, with clang-14's own warnings
# (and -Werror) on; only moc's files are made first. `make test` checks the game's code;
# `make tidy-tests` (which .ci/run runs after it) the tests' own files, which would add a fifth
# to the CPU time of `make test`.
check-tidy check-tidy-tests: check-tidy%:
	cmake --preset tidy
	+cmake --build --preset tidy
	+$(MAKE) -k -f scripts/tidy.mk TREE=build-tidy FILES=$(if $*,tests,code)

tidy-tests:
	scripts/deps.sh test
	$(MAKE) -j $(JOBS) --output-sync=target --no-print-directory check-tidy-tests

check-clang:
	scripts/deps.sh test
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)

# Every test of the normal, sanitizer and ThreadSanitizer trees in three conditions: alone, one
# after another; under a load of twice as many busy processes as cores; and on two cores;
# ROUNDS times. Not part of `make test`.
ROUNDS ?= 3
steady:
	scripts/deps.sh steady
	scripts/steady.sh --rounds $(ROUNDS)

# New inputs the fuzzer finds stay in build-fuzz/corpus; the seeds in the tree are only read.
fuzz:
	scripts/deps.sh fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	mkdir -p build-fuzz/corpus
	build-fuzz/tests/reliability/velmoria_replay_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -dict=tests/reliability/fuzz/replay.dict -print_final_stats=1 build-fuzz/corpus tests/reliability/fuzz/corpus

# Small faults made one at a time in cards/ and game/, each rebuilt and tried against the core
# and replay tests (MUTANTS_FOLDER=tools/stats: in the statistics tool, against its tests);
# status 1 when a mutant survives that scripts/mutants_equivalent.txt does not explain. Not
# part of `make test`: it takes some minutes.
mutants:
	scripts/deps.sh mutants
	scripts/mutants.py --folder $(MUTANTS_FOLDER) --dir $(MUTANTS_DIR) --jobs $(MUTANT_JOBS)

run:
	scripts/deps.sh run
	$(MAKE) build
	$(BUILD_DIR)/ui/velmoria

# The engine's benchmarks, each against a bare shuffle; bench/startup.sh times the window.
# Google Benchmark's own flags pass through, e.g. BENCH_FLAGS=--benchmark_format=json (the
# ratio table then goes to standard error) or --benchmark_out=FILE.
BENCH_FLAGS ?=
bench:
	scripts/deps.sh build
	$(MAKE) build
	$(BUILD_DIR)/bench/velmoria-bench $(BENCH_FLAGS)

# The Debian package of the game and its tools, written as $(BUILD_DIR)/velmoria_VERSION_ARCH.deb.
package:
	scripts/deps.sh package
	$(MAKE) build
	cmake --build $(BUILD_DIR) --target package

clean:
	rm -rf build build-sanitize build-thread build-tidy build-clang build-fuzz $(MUTANTS_DIR)
