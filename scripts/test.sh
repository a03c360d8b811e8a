#!/usr/bin/env bash
# Builds Fraymark and runs every test, then builds and runs them again with
# -fsanitize=address,undefined and assertions on, and fuzzes the readers for a short while.
# Our own targets build with warnings as errors, in folders of their own (build-test,
# build-asan, build-fuzz): scripts/demo.sh's build/ is left as it is, and neither undoes the other.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy
JOBS="$(nproc)"

scripts/setup.sh build-test -DFRAYMARK_WERROR=ON
ctest --test-dir build-test --output-on-failure -j"$JOBS"

scripts/setup.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRAYMARK_SANITIZE=ON -DFRAYMARK_WERROR=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$JOBS"

# Each fuzz target briefly (clang, libFuzzer): a finding fails the run.
scripts/fuzz.sh 30
