# The two commands a new user needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
HEADLESS_ARGS ?= --headless --autoplay 3

.PHONY: deps play test bench release debug clean

deps:
	scripts/deps.sh

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target hordedash

debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

# A window when a display is available, otherwise the headless demo.
play: release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then build/release/hordedash; \
	else build/release/hordedash $(HEADLESS_ARGS); fi

test: debug
	cd build/debug && ctest --output-on-failure -j $(JOBS)

# Every benchmark, then one line per stated goal (met or missed, with the figure).
bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	@rm -f build/release/bench.log
	@for b in build/release/bench_*; do [ -x "$$b" ] || continue; echo "== $$b" | tee -a build/release/bench.log; \
	  $$b 2>&1 | tee -a build/release/bench.log || exit 1; done
	@echo "== goals"; grep '^GOAL ' build/release/bench.log | sed 's/^GOAL //'

clean:
	rm -rf build
