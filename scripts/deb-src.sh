#!/usr/bin/env bash
# Makes Debian's source packages reachable with apt-get source: a deb-src entry beside each deb
# entry of the machine's Debian list. Safe to re-run. Used by web-deps.sh and decoder-libs.sh.
set -euo pipefail
apt-get source --print-uris -qq zlib >/dev/null 2>&1 && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee /etc/apt/sources.list.d/hordedash-deb-src.sources >/dev/null
else
  grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed 's/^deb /deb-src /' |
    $sudo tee /etc/apt/sources.list.d/hordedash-deb-src.list >/dev/null
fi
$sudo apt-get update -qq
