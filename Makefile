# Wrapper around CMake: `make run` builds in Release and starts the engine,
# `make test` builds and runs every test through CTest.
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test test-sanitize test-threads clean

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

# The multi-threaded search tests built with the thread sanitizer: any data
# race between the search threads fails them.
test-threads:
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELMIRA_TSAN=ON
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target thread_tests
	TSAN_OPTIONS=halt_on_error=1 ./$(TSAN_BUILD)/tests/thread_tests

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
