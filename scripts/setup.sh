#!/usr/bin/env bash
# Installs the Debian packages Fraymark needs (when missing, scripts/install-packages.sh), then
# configures and builds it.
# Usage: scripts/setup.sh [build-dir] [extra cmake arguments...] [--target NAME]...
#   Each --target NAME builds that target only (and what it needs); without one, everything.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh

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
