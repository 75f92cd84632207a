# The two commands a newcomer needs: `make run` plays the game, `make test` runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build test run clean

all: build

deps:
	scripts/deps.sh all

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

test:
	scripts/deps.sh test
	$(MAKE) build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

run:
	scripts/deps.sh run
	$(MAKE) build
	$(BUILD_DIR)/ui/velmoria

clean:
	rm -rf $(BUILD_DIR)
