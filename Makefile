# The two commands of the README. Everything else is CMake.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all build test demo bench install clean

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

# Programs and stand-ins into $(PREFIX)/lib/bravlin, links in $(PREFIX)/bin, manual pages, documents.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
