# Set-up and everyday commands. `make run` and `make test` install what is missing first.
BUILD       ?= build
PACKAGE_BUILD ?= build-package
SANITIZE_BUILD ?= build-sanitize
JOBS        ?= $(shell nproc)
ARGS        ?=
FUZZ_SECONDS ?= 60

.PHONY: deps configure build run test sanitize bench fuzz package clean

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

# Every test again, on a build with AddressSanitizer and UndefinedBehaviorSanitizer of its own.
sanitize: deps
	@scripts/sanitize.sh $(SANITIZE_BUILD) $(JOBS)

bench: build
	$(BUILD)/bench/vosket-bench $(BENCH_ARGS)

fuzz: deps
	@scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS)

# The .deb comes from a tree of its own, configured for /usr (where a Debian package installs and
# where the program then looks for its help page), without the tests.
package: deps
	@cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DVOSKET_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) build-fuzz $(PACKAGE_BUILD) $(SANITIZE_BUILD)
