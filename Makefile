# The two commands: `make run` and `make test`. Everything else is a detail.
PRESET ?= release
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
BUILD := build/$(PRESET)
RUN_ARGS ?=

.PHONY: run test build deps configure bench sanitize fuzz clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/duoplay $(RUN_ARGS)

test: build
	ctest --preset $(PRESET)

sanitize:
	@$(MAKE) test PRESET=sanitize

# Fuzzes every loader of outside data for FUZZ_SECONDS each (clang and libFuzzer:
# FUZZ_INSTALL=1 installs them when missing).
FUZZ_SECONDS ?= 60
fuzz:
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build
