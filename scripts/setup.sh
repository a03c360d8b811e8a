#!/usr/bin/env bash
# Installs the Debian packages Fraymark needs (when missing), then configures and builds it.
# Usage: scripts/setup.sh [build-dir] [extra cmake arguments...] [--target NAME]...
#   Each --target NAME builds that target only (and what it needs); without one, everything.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(build-essential cmake pkg-config python3
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-gfx1.2-dev
  liblua5.2-dev libluabind-dev libboost-program-options-dev libboost-dev
  ttf-bitstream-vera libgtest-dev xvfb xauth imagemagick libbenchmark-dev)
# clang and its sanitizer runtimes build the fuzz targets (scripts/fuzz.sh).
PACKAGES+=(clang libclang-rt-dev)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

BUILD_DIR="${1:-build}"
shift || true
CMAKE_ARGS=()
TARGETS=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--target" ]; then
    [ $# -ge 2 ] || { echo "setup.sh: --target needs a target name" >&2; exit 2; }
    TARGETS+=(--target "$2")
    shift 2
  else
    CMAKE_ARGS+=("$1")
    shift
  fi
done
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release ${CMAKE_ARGS[@]+"${CMAKE_ARGS[@]}"}
cmake --build "$BUILD_DIR" -j"$(nproc)" ${TARGETS[@]+"${TARGETS[@]}"}
