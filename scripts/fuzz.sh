#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer on) and runs every target
# for SECONDS (default 60) at once, each on the seed corpus in fuzz/corpus/<target> plus what
# it found earlier (build/fuzz/corpus/<target>). Exits non-zero when a target crashed; the
# input that did is left in build/fuzz as crash-*.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
command -v clang++ >/dev/null || { echo "fuzz.sh: needs clang (apt-get install clang)" >&2; exit 2; }
targets=()
for src in "$root"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHD_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]}"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  (cd "$build" && "./$t" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -timeout=10 \
     "corpus/$t" "$root/fuzz/corpus/$t" >"$t.log" 2>&1) &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    echo "$t: clean, $(grep -o 'Done [0-9]* runs' "$build/$t.log" | tail -1 | cut -d' ' -f2) runs in ${seconds} s, corpus $(ls "$build/corpus/$t" | wc -l) inputs"
  else
    echo "$t: FAILED (see $build/$t.log)"
    failed=1
  fi
done
exit "$failed"
