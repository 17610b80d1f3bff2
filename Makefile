# Wrapper around CMake: `make run` builds in Release and starts the engine,
# `make test` builds and runs every test through CTest.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test test-sanitize clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/velmira

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same suite built with the address and undefined-behaviour sanitizers;
# tests labelled "slow" or "gui" (timing-bound) are left to the plain build.
test-sanitize:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELMIRA_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE 'slow|gui'

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
