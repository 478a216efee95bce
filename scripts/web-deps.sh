#!/usr/bin/env bash
# Installs what the browser build needs (its Debian packages through scripts/deps.sh,
# puppeteer-core from npm) and builds, once, the C libraries the game links for
# WebAssembly from Debian's own source packages (SDL2, SDL2_mixer, SQLite, libcurl's URL
# parser, googletest; and through scripts/decoder-libs.sh zlib, libpng, libjpeg-turbo and
# FreeType), into a prefix that later builds reuse. Safe to re-run; prints the prefix.
#   HD_WEB_PREFIX  where the libraries go (default ~/.cache/hordedash/web-deps)
#   HD_WEB_JOBS    compile jobs per library (default: every core)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${HD_WEB_PREFIX:-$HOME/.cache/hordedash/web-deps}
work=$prefix/../web-src
jobs=${HD_WEB_JOBS:-$(nproc)}
stamp=$prefix/.built-v1
decoders_stamp=$prefix/.built-decoders-v2  # its own, so that a prefix built before them gains them alone

export DEBIAN_FRONTEND=noninteractive

"$root/scripts/deps.sh"

# The browser test drives Debian's chromium; puppeteer-core downloads no browser.
if [ ! -d "$root/web/test/node_modules/puppeteer-core" ]; then
  (cd "$root/web/test" && npm install --no-audit --no-fund --loglevel=error >/dev/null)
fi

[ -f "$stamp" ] && [ -f "$decoders_stamp" ] && { echo "$prefix"; exit 0; }

"$root/scripts/deb-src.sh"

mkdir -p "$work" "$prefix"
cd "$work"
for pkg in libsdl2 libsdl2-mixer sqlite3 curl; do
  ls -d "$work/$pkg"-src >/dev/null 2>&1 && continue
  rm -rf "$work/dl-$pkg" && mkdir "$work/dl-$pkg"
  (cd "$work/dl-$pkg" && apt-get source -qq "$pkg" >/dev/null 2>&1)
  dir=$(find "$work/dl-$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
  mv "$dir" "$work/$pkg-src"
  rm -rf "$work/dl-$pkg"
done

export NODE_PATH=/usr/share/nodejs  # emcc's optimizer needs Debian's acorn
cm() { emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null; }

sdl() {
  cm -S libsdl2-src -B build-sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  cmake --build build-sdl2 -j"$jobs" >/dev/null && cmake --install build-sdl2 >/dev/null
  cm -S libsdl2-mixer-src -B build-mixer -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  cmake --build build-mixer -j"$jobs" >/dev/null && cmake --install build-mixer >/dev/null
}

sqlite() {
  if [ ! -f sqlite3-src/sqlite3.c ]; then
    (cd sqlite3-src && ./configure -q >/dev/null && make -s sqlite3.c >/dev/null)
  fi
  mkdir -p build-sqlite "$prefix/include" "$prefix/lib"
  emcc -O2 -c sqlite3-src/sqlite3.c -o build-sqlite/sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
  emar rcs "$prefix/lib/libsqlite3.a" build-sqlite/sqlite3.o
  cp sqlite3-src/sqlite3.h "$prefix/include/"
}

libcurl() {
  cm -S curl-src -B build-curl -DBUILD_SHARED_LIBS=OFF -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DHTTP_ONLY=ON \
    -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF \
    -DUSE_LIBIDN2=OFF -DCURL_USE_LIBPSL=OFF -DENABLE_THREADED_RESOLVER=OFF -DCURL_DISABLE_LDAP=ON -DENABLE_UNIX_SOCKETS=OFF
  cmake --build build-curl -j"$jobs" >/dev/null && cmake --install build-curl >/dev/null
}

decoders() {
  CC=emcc AR=emar CMAKE_WRAP=emcmake DECODER_LIBS_JOBS="$jobs" "$root/scripts/decoder-libs.sh" "$work/decoders" "$prefix"
}

gtest() {
  cm -S /usr/src/googletest -B build-gtest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON
  cmake --build build-gtest -j"$jobs" >/dev/null && cmake --install build-gtest >/dev/null
}

# Configuring is most of the time (each check is an emcc run): the steps go side by side.
steps=()
[ -f "$stamp" ] || steps+=(sdl sqlite libcurl gtest)
[ -f "$decoders_stamp" ] || steps+=(decoders)
echo "web-deps: building ${steps[*]} for WebAssembly (a few minutes, once)" >&2
pids=()
for step in "${steps[@]}"; do
  ("$step" >"$work/$step.log" 2>&1 || { echo "web-deps: $step failed; see $work/$step.log" >&2; exit 1; }) &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || exit 1

# Header-only libraries, copied so that the web build never looks into the host's /usr/include.
for h in glm nlohmann stb fmt; do rm -rf "$prefix/include/$h" && cp -rp "/usr/include/$h" "$prefix/include/$h"; done
touch "$stamp" "$decoders_stamp"
echo "$prefix"
