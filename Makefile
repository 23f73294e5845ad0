# Thin wrappers around scripts/ and CMake.
#   make run    install what building and playing need, build, pack the demo game and play it
#   make test   install what the tests need too, build with sanitizers, run every test
#   make lint   install what the checks need too, check formatting, build everything with clang 14
#               (warnings as errors) and run clang-tidy over the sources (scripts/lint)
#   make bench  install what the benchmarks need too, build optimised and run the benchmarks
#   make install PREFIX=DIR   build optimised and install into DIR (default /usr/local; DESTDIR
#               is honoured)
#   make fuzz   long runs of every fuzz target under the sanitizers (MUTATIONS=N each)

JOBS ?= $(shell nproc)
GEN := $(shell command -v ninja >/dev/null 2>&1 && echo -G Ninja)

PREFIX ?= /usr/local

.PHONY: run test lint bench deps deps-run deps-test deps-lint deps-bench build release install fuzz clean

deps:
	@bash scripts/install-deps all

deps-run deps-test deps-lint deps-bench:
	@bash scripts/install-deps $(@:deps-%=%)

release: deps-run
	@test -f build/release/CMakeCache.txt || cmake -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release -DTSUMUGI_TESTS=OFF -DTSUMUGI_BENCH=OFF
	cmake --build build/release -j $(JOBS)

run: release
	./build/release/tsumugi $(ARGS) build/release/demo

install: release
	DESTDIR=$(DESTDIR) cmake --install build/release --prefix $(PREFIX)

test: deps-test
	@test -f build/test/CMakeCache.txt || cmake -S . -B build/test $(GEN) -DCMAKE_BUILD_TYPE=Debug -DTSUMUGI_SANITIZE=ON -DTSUMUGI_WERROR=ON -DTSUMUGI_BENCH=OFF
	cmake --build build/test -j $(JOBS)
	cd build/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

lint: deps-lint
	JOBS=$(JOBS) bash scripts/lint

bench: deps-bench
	@test -f build/bench/CMakeCache.txt || cmake -S . -B build/bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DTSUMUGI_TESTS=OFF -DTSUMUGI_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	bash bench/run_all.sh build/bench

MUTATIONS ?= 200000
fuzz: test
	for t in build/test/tests/fuzz_*; do \
	  name=$$(basename $$t); \
	  $$t --mutations=$(MUTATIONS) tests/fuzz/seeds/$$name || exit 1; \
	done
	if [ -x scripts/fuzz-mpeg ]; then scripts/fuzz-mpeg; fi

clean:
	rm -rf build
