#!/bin/sh
# Installs the program to a fresh prefix and plays a level with it from another folder, with
# the source and build trees hidden where the system allows: it must need nothing but its prefix.
set -eu
build=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
unset HORDEDASH_ASSETS || true
play="'$tmp/prefix/bin/hordedash' --headless --autoplay 1 --data '$tmp/data' > '$tmp/out' 2>&1"
hide="mount -t tmpfs none '$src' && { [ ! -d '$build' ] || mount -t tmpfs none '$build'; }"
# Where a namespace opens but mounting is not allowed, the run still happens, unhidden.
run="{ $hide || echo 'note: the trees could not be hidden' >&2; }; $play"
if unshare --mount true 2>/dev/null; then
  unshare --mount sh -c "$run"
elif unshare --user --map-root-user --mount true 2>/dev/null; then
  unshare --user --map-root-user --mount sh -c "$run"
else
  echo "note: no mount namespace here; the trees stay visible" >&2
  sh -c "$play"
fi
cat "$tmp/out"
grep -q '^level=1 result=' "$tmp/out"
