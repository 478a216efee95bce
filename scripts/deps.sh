#!/usr/bin/env bash
# Installs the Debian packages that the build, tests and benchmarks use. Safe to re-run.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libgles-dev
  libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev libfmt-dev libimgui-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  # pictures and fonts from outside: libraries made for hostile input
  libpng-dev libjpeg-dev libfreetype-dev zlib1g-dev
  fonts-dejavu-core
  # the browser build and its tests (scripts/web-deps.sh builds its libraries from source)
  emscripten chromium dpkg-dev tcl nodejs googletest
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
