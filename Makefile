# `make run`: set up, build, open the sample statement in the window (without a
# display: convert it with the command line and show the result).
# `make test`: set up, build, run every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test bench sample clean

all: build

setup:
	@./scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	@./scripts/run-example.sh $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

bench: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target benchmarks
	@./scripts/run-benchmarks.sh $(BUILD_DIR)

# Writes examples/sample-statement.pdf again from its generator.
sample: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target make_sample_statement
	@$(BUILD_DIR)/examples/make_sample_statement examples/sample-statement.pdf

clean:
	rm -rf $(BUILD_DIR)
