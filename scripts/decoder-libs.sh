#!/usr/bin/env bash
# Builds the libraries that decode pictures and fonts from outside (zlib, libpng,
# libjpeg-turbo, FreeType) as static libraries from Debian's own source packages, with
# whatever compiler and flags the caller sets (CC, CFLAGS; CMAKE_WRAP=emcmake for the
# browser), into PREFIX. scripts/web-deps.sh uses it for WebAssembly, scripts/fuzz.sh for
# libraries built with a sanitizer, so that the fuzzers see into them.
#   scripts/decoder-libs.sh WORK PREFIX
set -euo pipefail
work=$1
prefix=$2
jobs=${DECODER_LIBS_JOBS:-8}
wrap=${CMAKE_WRAP:-}
cc=${CC:-cc}
"$(dirname "$0")/deb-src.sh"
mkdir -p "$work" "$prefix/include" "$prefix/lib/pkgconfig"
cd "$work"

# Debian's source packages (with Debian's patches applied), fetched once into WORK.
for pkg in zlib libpng1.6 libjpeg-turbo freetype; do
  [ -d "$pkg-src" ] && continue
  rm -rf "dl-$pkg" && mkdir "dl-$pkg"
  (cd "dl-$pkg" && apt-get source -qq "$pkg" >/dev/null 2>&1) || { echo "decoder-libs: apt-get source $pkg failed" >&2; exit 1; }
  dir=$(find "dl-$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
  mv "$dir" "$pkg-src"
  rm -rf "dl-$pkg"
done

cm() { $wrap cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@" >/dev/null; }

# zlib's own CMake build always makes a shared library as well: its sources are few.
rm -rf build-zlib && mkdir build-zlib
for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do  # no gz* file I/O
  $cc ${CFLAGS:-} -O2 -fPIC -c "zlib-src/$f.c" -o "build-zlib/$f.o"
done
${AR:-ar} rcs "$prefix/lib/libz.a" build-zlib/*.o
cp zlib-src/zlib.h zlib-src/zconf.h "$prefix/include/"
version=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' zlib-src/zlib.h)
printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: zlib\nDescription: zlib compression library\nVersion: %s\nLibs: -L${libdir} -lz\nCflags: -I${includedir}\n' \
  "$prefix" "$version" >"$prefix/lib/pkgconfig/zlib.pc"

rm -rf build-png build-jpeg build-freetype  # a configuration of another run is not reused
cm -S libpng1.6-src -B build-png -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake --build build-png -j"$jobs" >/dev/null
cmake --install build-png >/dev/null

# Its type-size checks run a test program, which under emcmake reports nonsense: wasm32's sizes.
jpeg_sizes=()
[ "$wrap" = emcmake ] && jpeg_sizes=(-DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4)
cm -S libjpeg-turbo-src -B build-jpeg -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
  "${jpeg_sizes[@]}"
cmake --build build-jpeg -j"$jobs" >/dev/null
cmake --install build-jpeg >/dev/null

# With zlib its own (without, it compiles a private copy whose names clash with zlib's).
cm -S freetype-src -B build-freetype -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE \
  -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake --build build-freetype -j"$jobs" >/dev/null
cmake --install build-freetype >/dev/null
