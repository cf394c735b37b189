# The two commands of the README, and a few for development.
#   make demo   builds what the demo runs and starts ovthost on 127.0.0.1
#   make test   builds everything and runs every test
# OVT_SANITIZE=ON builds the tests with AddressSanitizer and UBSan;
# OVT_COMPILER=clang builds them with clang (CI's sanitizer stage does both).

JOBS ?= $(shell nproc)
OVT_SANITIZE ?= OFF
OVT_COMPILER ?= gcc
TEST_DIR ?= build/test$(if $(filter ON,$(OVT_SANITIZE)),-asan,)$(if $(filter clang,$(OVT_COMPILER)),-clang,)
# Under the sanitizers a failed test runs once more: their runtime can abort a
# process for reasons of the machine (its leak check stops every thread, which
# can fail under load). The failed run's output stays in the log.
TEST_REPEAT ?= $(if $(filter ON,$(OVT_SANITIZE)),--repeat until-pass:2,)
# clang 16 or later: the code base captures structured bindings. The clang
# build also links the fuzz targets.
COMPILER_ENV = $(if $(filter clang,$(OVT_COMPILER)),CC=clang-16 CXX=clang++-16,)
COMPILER_FLAGS = $(if $(filter clang,$(OVT_COMPILER)),-DOVT_FUZZ=ON,)
DEMO_DIR ?= build/release
PORT ?= 8080

.PHONY: deps demo test bench bench-road build-test configure-release build-demo build-bench check-names clean

deps:
	@scripts/deps

build-test: deps
	@$(COMPILER_ENV) cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DOVT_SANITIZE=$(OVT_SANITIZE) -DOVT_BENCH=ON $(COMPILER_FLAGS) >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	@cd $(TEST_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 300 $(TEST_REPEAT)

# The naming rules over every product file; `make test` checks only the files
# changed since the main branch.
check-names: build-test
	@cmake --build $(TEST_DIR) --target check-names

# One Release configuration: the demo builds only what it runs, the benchmarks
# build on top of it.
configure-release: deps
	@cmake -S . -B $(DEMO_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVT_BENCH=ON >/dev/null

build-demo: configure-release
	@cmake --build $(DEMO_DIR) -j $(JOBS) --target ovt_demo

demo: build-demo
	$(DEMO_DIR)/bin/ovthost --config platform/host/demo.conf --listen 127.0.0.1 --port $(PORT)

build-bench: configure-release
	@cmake --build $(DEMO_DIR) -j $(JOBS) --target ovt_benchmarks

# Every benchmark program with repetitions, then one table of the figures
# beside their targets (bench/targets.json).
bench: build-bench
	@scripts/bench-table --bin $(DEMO_DIR)/bin

# One in-process request of each road counted stage by stage under callgrind
# (instructions, allocations, kernel calls, reference counts).
bench-road: build-bench
	@scripts/bench-road --bin $(DEMO_DIR)/bin

clean:
	rm -rf build
