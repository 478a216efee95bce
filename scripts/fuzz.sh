#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer on; the decoders' targets
# with UndefinedBehaviorSanitizer too) and runs each target for SECONDS (default 60), at most
# FUZZ_JOBS (default: all) at a time, on the seed corpus in fuzz/corpus/<target> plus what it
# found earlier (build/fuzz/corpus/<target>). Names after SECONDS pick targets. Exits non-zero
# when a target crashed; the input that did is left in build/fuzz as crash-*.
#   scripts/fuzz.sh [SECONDS [TARGET...]]
# The decoding libraries (zlib, libpng, libjpeg-turbo, FreeType) are built once from
# Debian's source with the same sanitizers and coverage (scripts/decoder-libs.sh), so that
# the fuzzers see into them. FUZZ_SANITIZER=memory runs the decoders' targets under
# MemorySanitizer instead (build/fuzz-memory; every library they use is built with it but
# the C++ runtime).
set -euo pipefail
seconds="${1:-60}"
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
sanitizer="${FUZZ_SANITIZER:-address}"
decoders=(fuzz_font fuzz_image_jpeg fuzz_image_png)
case "$sanitizer" in
  address) build="$root/build/fuzz"; flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" ;;
  memory) build="$root/build/fuzz-memory"; flags="-fsanitize=fuzzer-no-link,memory -fsanitize-memory-track-origins" ;;
  *) echo "fuzz.sh: FUZZ_SANITIZER is address or memory" >&2; exit 2 ;;
esac
command -v clang++ >/dev/null || { echo "fuzz.sh: needs clang (apt-get install clang)" >&2; exit 2; }
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  if [ "$sanitizer" = memory ]; then targets=("${decoders[@]}"); else
    for src in "$root"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
  fi
fi
jobs="${FUZZ_JOBS:-${#targets[@]}}"
deps="$build/deps"
if [ ! -f "$deps/.built-v2" ]; then
  echo "fuzz.sh: building the decoding libraries with $sanitizer sanitizer from Debian's source (once)" >&2
  CC=clang CFLAGS="$flags -g -O1 -fno-omit-frame-pointer" "$root/scripts/decoder-libs.sh" "$build/deps-work" "$deps" \
    >"$build-deps.log" 2>&1 || { echo "fuzz.sh: see $build-deps.log" >&2; exit 1; }
  touch "$deps/.built-v2"
fi
# pkg-config's answers are cached: a build tree configured before the libraries is begun anew.
[ -f "$build/CMakeCache.txt" ] && ! grep -q "$deps/lib/libpng16.a" "$build/CMakeCache.txt" && rm -f "$build/CMakeCache.txt"
PKG_CONFIG_PATH="$deps/lib/pkgconfig" CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DHD_FUZZ=ON -DHD_FUZZ_SANITIZER="$sanitizer" >/dev/null
cmake --build "$build" --target "${targets[@]}"
failed=0
run_batch() {
  local pids=() t
  for t in "$@"; do
    mkdir -p "$build/corpus/$t"
    local grown=()  # under MSan, the corpus the ASan runs grew is replayed too
    [ "$sanitizer" = memory ] && [ -d "$root/build/fuzz/corpus/$t" ] && grown=("$root/build/fuzz/corpus/$t")
    (cd "$build" && "./$t" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -timeout=10 \
       "corpus/$t" "$root/fuzz/corpus/$t" "${grown[@]}" >"$t.log" 2>&1) &
    pids+=($!)
  done
  local i
  for i in "${!pids[@]}"; do
    t="${@:$((i + 1)):1}"
    if wait "${pids[$i]}"; then
      echo "$t: clean, $(grep -o 'Done [0-9]* runs' "$build/$t.log" | tail -1 | cut -d' ' -f2) runs in ${seconds} s, corpus $(ls "$build/corpus/$t" | wc -l) inputs"
    else
      echo "$t: FAILED (see $build/$t.log)"
      failed=1
    fi
  done
}
for ((i = 0; i < ${#targets[@]}; i += jobs)); do run_batch "${targets[@]:i:jobs}"; done
exit "$failed"
