# Thin wrapper: set-up, configure, build, then export the examples or run the tests.
#   make demo   optimised programs in build/, the examples exported into out/
#   make test   every test on an ASan+UBSan build in build-test/
BUILD ?= build
TEST_BUILD ?= build-test
JOBS ?= $(shell nproc)
LAUNCHER := $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
RELEASE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release -DQUENDAL_SANITIZE=OFF -DQUENDAL_TESTS=OFF $(LAUNCHER)
TEST_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENDAL_SANITIZE=ON $(LAUNCHER)

.PHONY: all setup build build-test demo test clean

all: build

setup:
	scripts/setup

build: setup
	cmake -S . -B $(BUILD) -G Ninja $(RELEASE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build-test: setup
	cmake -S . -B $(TEST_BUILD) -G Ninja $(TEST_FLAGS)
	cmake --build $(TEST_BUILD) -j $(JOBS)

demo: build
	scripts/demo $(BUILD)

test: build-test
	ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) out
