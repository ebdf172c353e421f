# `make run`: set up, build, open the sample statement in the window (without a
# display: convert it with the command line and show the result).
# `make test`: set up, build, run every test.
# `make test-sanitized`: every test again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang) in a build folder of its own.
# `make fuzz`: each fuzz target for FUZZ_SECONDS on its seed corpus.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = PdfPagesFuzz UpdateArchiveFuzz IniReaderFuzz LanguageFileFuzz VersionDocumentFuzz RecognitionFuzz
# Any sanitizer report ends the program with an error. Leaks are not looked
# for: the libraries below (Qt, fontconfig, MuPDF) keep memory to the end.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0 \
                UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: all setup configure build run test bench sample clean configure-sanitized test-sanitized fuzz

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

# Optimised a little, with line tables only: reports name file and line, and
# the build stays quick.
configure-sanitized: setup
	@CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=None \
		"-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" "-DCMAKE_C_FLAGS=-O1 -gline-tables-only" \
		-DTARNWICK_SANITIZE=ON -DTARNWICK_FUZZ=ON >/dev/null

test-sanitized: configure-sanitized
	@$(SANITIZER_ENV) cmake --build $(SANITIZE_DIR) -j$(JOBS)
	@cd $(SANITIZE_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j$(JOBS)

# A crash is written to $(SANITIZE_DIR)/fuzz/crash-*; put it in the target's
# corpus folder once it is fixed, so that every test run replays it.
fuzz: configure-sanitized
	@$(SANITIZER_ENV) cmake --build $(SANITIZE_DIR) -j$(JOBS) --target $(FUZZ_TARGETS)
	@for target in $(FUZZ_TARGETS); do \
		echo "== $$target: $(FUZZ_SECONDS) s"; \
		mkdir -p $(SANITIZE_DIR)/fuzz/corpus/$$target; \
		(cd $(SANITIZE_DIR)/fuzz && $(SANITIZER_ENV) ./$$target -max_total_time=$(FUZZ_SECONDS) \
			-print_final_stats=1 corpus/$$target $(CURDIR)/fuzz/corpus/$$target) || exit 1; \
	done

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
