# Wrapper around CMake: `make run` builds the engine in Release and starts
# it, `make test` builds and runs every test through CTest. Each target first
# checks for the system packages it needs and installs the missing ones
# (scripts/deps.sh).
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
CLANG_BUILD ?= build-clang
PGO_BUILD ?= build-pgo
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
WINDOWS_BUILD ?= build-windows
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DEPS = $(SHELL) scripts/deps.sh
# CMAKE_OPTIONS: more -D options of the Release build (CI: -DVELMIRA_WERROR=ON)
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_OPTIONS)
# CMake's own install_manifest.txt is rewritten by every packaging run
MANIFEST = $(BUILD)/installed-files.txt

.PHONY: all build run test test-sanitize test-clang test-threads check-layers pgo install uninstall package web web-serve \
	windows dist-windows clean

all: build

build:
	$(DEPS) run
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

# the engine alone: no tools, no tests
run:
	$(DEPS) run
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target velmira
	$(BUILD)/velmira

# A test whose programs are missing is skipped; its reason is printed last
# (results.xml marks every test that did not run as "notrun").
test:
	$(DEPS) test
	$(CONFIGURE) -DVELMIRA_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --output-junit results.xml
	@grep -hs '^Skipped: ' $(BUILD)/Testing/Temporary/LastTest.log || true

# The same suite built with the address and undefined-behaviour sanitizers;
# tests labelled "slow" or "gui" (timing-bound) are left to the plain build.
test-sanitize:
	$(DEPS) test
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELMIRA_SANITIZE=ON -DVELMIRA_TESTS=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) --output-junit results.xml -LE 'slow|gui'
	@grep -hs '^Skipped: ' $(ASAN_BUILD)/Testing/Temporary/LastTest.log || true

# Everything built by clang with warnings as errors, then the suite but its
# slow and gui tests (the g++ build runs those).
test-clang:
	$(DEPS) check
	cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DVELMIRA_TESTS=ON -DVELMIRA_WERROR=ON -DVELMIRA_WEB_TESTS=OFF
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS) -LE 'slow|gui'

# which folder includes which (see the README's layout)
check-layers:
	sh scripts/check-layers.sh

# A profile-guided, link-time optimised Release build in $(PGO_BUILD) (GCC):
# an instrumented build trains on the bench positions and on perft, then
# the same directory is rebuilt from the profile. Measure it with
# tools/speed_bench.py $(BUILD) $(PGO_BUILD).
PGO_CONFIGURE = cmake -S . -B $(PGO_BUILD) -DCMAKE_BUILD_TYPE=Release
PGO_TRAINING_FEN = r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1
pgo:
	$(DEPS) run
	$(PGO_CONFIGURE) -DVELMIRA_PGO=generate
	cmake --build $(PGO_BUILD) -j $(JOBS) --target bench perft
	find $(PGO_BUILD) -name '*.gcda' -delete
	$(PGO_BUILD)/bench --depth 8 > /dev/null
	$(PGO_BUILD)/perft "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" 5 > /dev/null
	$(PGO_BUILD)/perft "$(PGO_TRAINING_FEN)" 4 > /dev/null
	$(PGO_CONFIGURE) -DVELMIRA_PGO=use
	cmake --build $(PGO_BUILD) -j $(JOBS)

# bin/velmira, the manual page and the README under $(DESTDIR)$(PREFIX);
# the files put in place, DESTDIR included, are listed in $(MANIFEST) for
# `make uninstall`.
install:
	$(DEPS) run
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target velmira
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	awk '{ print "$(DESTDIR)" $$0 }' $(BUILD)/install_manifest.txt > $(MANIFEST)

uninstall:
	@test -f $(MANIFEST) || { echo "Nothing to uninstall: no $(MANIFEST)"; exit 1; }
	@while read -r file; do rm -f "$$file" && echo "Removed $$file"; done < $(MANIFEST)
	@rmdir "$$(sed -n 's|/README.md$$||p' $(MANIFEST))" 2>/dev/null || true
	@rm -f $(MANIFEST)

# a Debian package of the installed files, in $(BUILD)
package:
	$(DEPS) package
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target velmira
	cd $(BUILD) && cpack -G DEB

# The multi-threaded search tests built with the thread sanitizer: any data
# race between the search threads fails them.
test-threads:
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELMIRA_TSAN=ON
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target thread_tests
	TSAN_OPTIONS=halt_on_error=1 ./$(TSAN_BUILD)/tests/thread_tests

# The engine as WebAssembly with the page that plays and analyses with it,
# in $(WEB_BUILD)/site (emscripten; the page's npm modules come from
# web/package-lock.json). `make web-serve` serves it on this machine:
# http://127.0.0.1:$(WEB_PORT)/
web:
	$(DEPS) web
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WEB_BUILD) -j $(JOBS)

web-serve: web
	python3 tools/web_serve.py --port $(WEB_PORT) $(WEB_BUILD)/site

# velmira.exe, bench.exe and perft.exe for 64-bit Windows in $(WINDOWS_BUILD),
# cross-compiled by clang 16 on the MinGW-w64 run-time
# (cmake/mingw-w64-clang.cmake), statically linked, for any x86-64
# processor. The test build makes its own (tests/CMakeLists.txt), which the
# windows_*_test.py run under Wine.
windows:
	$(DEPS) windows
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-clang.cmake \
		-DVELMIRA_TESTS=OFF $(CMAKE_OPTIONS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target velmira bench perft

# $(WINDOWS_BUILD)/velmira-VERSION-windows-x64.zip: velmira.exe, the README
# and doc/windows.txt (registering the engine in Arena, cutechess and
# Banksia), the texts with Windows line ends.
VERSION = $(shell sed -n 's/.*ENGINE_VERSION\[\] = "\([^ "]*\).*/\1/p' frontend/version.h)
DIST_NAME = velmira-$(VERSION)-windows-x64
dist-windows: windows
	rm -rf $(WINDOWS_BUILD)/$(DIST_NAME) $(WINDOWS_BUILD)/$(DIST_NAME).zip
	mkdir -p $(WINDOWS_BUILD)/$(DIST_NAME)
	x86_64-w64-mingw32-strip -o $(WINDOWS_BUILD)/$(DIST_NAME)/velmira.exe $(WINDOWS_BUILD)/velmira.exe
	sed 's/$$/\r/' README.md > $(WINDOWS_BUILD)/$(DIST_NAME)/README.md
	sed 's/$$/\r/' doc/windows.txt > $(WINDOWS_BUILD)/$(DIST_NAME)/windows.txt
	cd $(WINDOWS_BUILD) && cmake -E tar cf $(DIST_NAME).zip --format=zip $(DIST_NAME)
	@echo "$(WINDOWS_BUILD)/$(DIST_NAME).zip"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(PGO_BUILD) $(TSAN_BUILD) $(WEB_BUILD) $(WINDOWS_BUILD)
