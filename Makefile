# Wrapper around CMake: `make run` builds the engine in Release and starts
# it, `make test` builds and runs every test through CTest. Each target first
# checks for the system packages it needs and installs the missing ones
# (scripts/deps.sh).
BUILD ?= build
ASAN_BUILD ?= build-asan
CLANG_BUILD ?= build-clang
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DEPS = $(SHELL) scripts/deps.sh
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
# CMake's own install_manifest.txt is rewritten by every packaging run
MANIFEST = $(BUILD)/installed-files.txt

.PHONY: all build run test test-sanitize test-clang check-layers install uninstall package clean

all: build

build:
	$(DEPS) run
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

# the engine alone: no tools, no tests; it ends with status 1 after a quit
run:
	$(DEPS) run
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target velmira
	$(BUILD)/velmira || [ $$? -eq 1 ]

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
	cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DVELMIRA_TESTS=ON -DVELMIRA_WERROR=ON
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS) -LE 'slow|gui'

# which folder includes which (see the README's layout)
check-layers:
	sh scripts/check-layers.sh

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

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD)
