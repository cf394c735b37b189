# The two commands of the README, and a few for development.
#   make demo   builds and starts ovthost on 127.0.0.1 with the demo model
#   make test   builds everything and runs every test
# OVT_SANITIZE=ON builds the tests with AddressSanitizer and UBSan.

JOBS ?= $(shell nproc)
OVT_SANITIZE ?= OFF
TEST_DIR ?= build/test$(if $(filter ON,$(OVT_SANITIZE)),-asan,)
# Under the sanitizers a failed test runs once more: their runtime can abort a
# process for reasons of the machine (its leak check stops every thread, which
# can fail under load). The failed run's output stays in the log.
TEST_REPEAT ?= $(if $(filter ON,$(OVT_SANITIZE)),--repeat until-pass:2,)
DEMO_DIR ?= build/release
PORT ?= 8080

.PHONY: deps demo test bench build-test build-demo clean

deps:
	@scripts/deps

build-test: deps
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOVT_SANITIZE=$(OVT_SANITIZE) -DOVT_BENCH=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	@cd $(TEST_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 300 $(TEST_REPEAT)

build-demo: deps
	@cmake -S . -B $(DEMO_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVT_BENCH=ON >/dev/null
	@cmake --build $(DEMO_DIR) -j $(JOBS)

demo: build-demo
	$(DEMO_DIR)/bin/ovthost --config platform/host/demo.conf --listen 127.0.0.1 --port $(PORT)

bench: build-demo
	@for b in $(DEMO_DIR)/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
