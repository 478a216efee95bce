# The two commands a new user needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
HEADLESS_ARGS ?= --headless --autoplay 3

.PHONY: deps play test bench release debug clean web web-play web-test web-bench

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

# The native suites, then the browser build's: its suites under Node and the page in Chromium.
test: debug web
	cd build/debug && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory web-test

# The game for the browser, in build/web/site: index.html and its files, for any static server.
WEB_PORT ?= 8080
web:
	@scripts/web-deps.sh >/dev/null
	@[ -f build/web/CMakeCache.txt ] || NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/web -j $(JOBS)
	@echo "The page is in build/web/site; 'make web-play' serves it at http://127.0.0.1:$(WEB_PORT)/"

web-play: web
	@echo "Horde Dash: http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web/site

# The browser build's tests: the engine and game suites under Node, then the page in headless
# Chromium (its screenshots go to docs/screenshots).
web-test: web debug
	cd build/web && ctest --output-on-failure -j $(JOBS)
	HD_WEB_SITE=build/web/site HD_NATIVE=build/debug/hordedash HD_SCREENSHOTS=docs/screenshots \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  node --test web/test/browser.test.mjs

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

# The page's frame rate and main-thread time per frame in the lobby and in a run (GOAL lines).
web-bench: web
	HD_WEB_SITE=build/web/site node web/test/page.bench.mjs
