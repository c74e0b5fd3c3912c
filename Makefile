# The two commands of the README. Everything else is CMake.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all build test demo bench install fuzz clean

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

# Programs and stand-ins into $(PREFIX)/lib/bravlin, links in $(PREFIX)/bin, manual pages, documents.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
