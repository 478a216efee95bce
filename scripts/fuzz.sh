#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer on; the decoders' targets
# with UndefinedBehaviorSanitizer too) and runs each target for SECONDS (default 60), at most
# FUZZ_JOBS (default: all) at a time, on the seed corpus in fuzz/corpus/<target> plus what it
# found earlier (build/fuzz/corpus/<target>). Names after SECONDS pick targets. Exits non-zero
# when a target crashed; the input that did is left in build/fuzz as crash-*.
#   scripts/fuzz.sh [SECONDS [TARGET...]]
# scripts/fuzz-msan.sh runs the decoders' targets under MemorySanitizer.
set -euo pipefail
seconds="${1:-60}"
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
command -v clang++ >/dev/null || { echo "fuzz.sh: needs clang (apt-get install clang)" >&2; exit 2; }
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
jobs="${FUZZ_JOBS:-${#targets[@]}}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHD_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]}"
failed=0
run_batch() {
  local pids=() t
  for t in "$@"; do
    mkdir -p "$build/corpus/$t"
    (cd "$build" && "./$t" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -timeout=10 \
       "corpus/$t" "$root/fuzz/corpus/$t" >"$t.log" 2>&1) &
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
