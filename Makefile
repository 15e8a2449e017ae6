# Set-up and everyday commands. `make run` and `make test` install what is missing first.
BUILD       ?= build
JOBS        ?= $(shell nproc)
ARGS        ?=
FUZZ_SECONDS ?= 60

.PHONY: deps configure build run test bench fuzz package clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/vosket $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	$(BUILD)/bench/vosket-bench $(BENCH_ARGS)

fuzz: deps
	@scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS)

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) build-fuzz
