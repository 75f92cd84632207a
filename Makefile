# The two commands a newcomer needs: `make run` plays the game, `make test` runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The core and its tests again with AddressSanitizer and UndefinedBehaviorSanitizer, and the
# libFuzzer target over the replay input (clang); each in a build folder of its own.
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# The mutation run's copies of the tree and their builds; how many mutants are tried at once.
MUTANTS_DIR ?= build-mutants
MUTANT_JOBS ?= 3
# The code mutated: the game's (cards,game), or the statistics tool's (tools/stats).
MUTANTS_FOLDER ?= cards,game

.PHONY: all deps build test test-sanitize check-normal check-sanitize fuzz mutants run package bench clean

all: build

deps:
	scripts/deps.sh all

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The normal and the sanitizer build side by side, sharing $(JOBS) job slots (make's jobserver
# reaches the builds through the `+` lines), so that neither waits for the other's slow tail;
# output is grouped per file and per test run.
test:
	scripts/deps.sh test
	$(MAKE) -j $(JOBS) --output-sync=target --no-print-directory check-normal check-sanitize

# The sanitizer build alone.
test-sanitize:
	scripts/deps.sh build
	$(MAKE) -j $(JOBS) --output-sync=target --no-print-directory check-sanitize

check-normal: $(BUILD_DIR)/CMakeCache.txt
	+cmake --build $(BUILD_DIR)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

check-sanitize:
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORIA_SANITIZE=ON -DVELMORIA_WITH_UI=OFF
	+cmake --build $(SANITIZE_DIR)
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

# New inputs the fuzzer finds stay in $(FUZZ_DIR)/corpus; the seeds in the tree are only read.
fuzz:
	scripts/deps.sh fuzz
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORIA_SANITIZE=ON -DVELMORIA_FUZZ=ON -DVELMORIA_WITH_UI=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target velmoria_replay_fuzz
	mkdir -p $(FUZZ_DIR)/corpus
	$(FUZZ_DIR)/tests/reliability/velmoria_replay_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -dict=tests/reliability/fuzz/replay.dict -print_final_stats=1 $(FUZZ_DIR)/corpus tests/reliability/fuzz/corpus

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
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(MUTANTS_DIR)
