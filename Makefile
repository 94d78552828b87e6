# Everyday commands. Each one installs what it needs first (scripts/install-deps).
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)

.PHONY: deps build run run-vaskel test test-sanitize bench screenshots install package clean

deps:
	bash scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# Starts the army list builder on the sample catalogue (its current directory holds korvath.ini).
run: build
	cd examples/valdrin && ../../$(BUILD)/ordovan/app/ordovan

# Starts the terrain generator on the sample terrain catalogue.
run-vaskel: build
	cd examples/terrain && ../../$(BUILD)/vaskel/app/vaskel

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DKORVATH_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD) --target bench

screenshots: build
	bash scripts/screenshots $(BUILD)

install: build
	cmake --install $(BUILD)

# A Debian package of both programs in $(BUILD) (korvath_<version>_<arch>.deb).
package: build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
