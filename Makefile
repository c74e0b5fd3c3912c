# The two commands of the README. Everything else is CMake.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all build programs test demo bench install uninstall package fuzz clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# A test without a time bound of its own gets 120 s.
test: build
	ctest --test-dir $(BUILD) --output-on-failure --timeout 120 -j $(JOBS)

demo: build
	BIN=$(abspath $(BUILD))/bin bash tests/demo/demo.sh

bench: build
	BUILD_DIR=$(abspath $(BUILD)) bash bench/run.sh

# The harnesses of fuzz/ with clang, libFuzzer, ASan and UBSan, each run for FUZZ_SECONDS.
fuzz:
	./.ci/check-tools fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DFUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The programs only: what install and package need (no test, benchmark or harness).
programs: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target programs

# Programs and stand-ins into $(PREFIX)/lib/bravlin (stripped), links in $(PREFIX)/bin, manual
# pages, documents; uninstall removes what the last install listed in its manifest.
install: programs
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	cmake --build $(BUILD) --target uninstall

# The Debian package bravlin_<version>_<arch>.deb, in $(BUILD)/package.
package: programs
	cd $(BUILD) && cpack --config CPackConfig.cmake -B $(abspath $(BUILD))/package

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
