# Thin wrapper: set-up, configure, build, then export the examples or run the tests.
#   make demo   optimised programs in build/, the examples exported into out/
#   make test   every test on an ASan+UBSan build in build-test/, then the threaded tests on a
#               ThreadSanitizer build in build-tsan/
BUILD ?= build
TEST_BUILD ?= build-test
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)
LAUNCHER := $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
RELEASE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release -DQUENDAL_SANITIZE=OFF -DQUENDAL_TESTS=OFF $(LAUNCHER)
TEST_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENDAL_SANITIZE=ON $(LAUNCHER)
TSAN_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENDAL_SANITIZE=OFF -DQUENDAL_TSAN=ON $(LAUNCHER)

.PHONY: all setup build build-test build-tsan demo test test-threads clean

all: build

setup:
	scripts/setup

build: setup
	cmake -S . -B $(BUILD) -G Ninja $(RELEASE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build-test: setup
	cmake -S . -B $(TEST_BUILD) -G Ninja $(TEST_FLAGS)
	cmake --build $(TEST_BUILD) -j $(JOBS)

build-tsan: setup
	cmake -S . -B $(TSAN_BUILD) -G Ninja $(TSAN_FLAGS)
	cmake --build $(TSAN_BUILD) -j $(JOBS)

demo: build
	scripts/demo $(BUILD)

test: build-test
	ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) test-threads

test-threads: build-tsan
	ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) -L threads

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(TSAN_BUILD) out
