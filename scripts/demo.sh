#!/usr/bin/env bash
# Builds the Fraymark program and runs the demo battle in build/run (headless where no display
# exists).
# Extra arguments go to the program, e.g. scripts/demo.sh --respawns --time 60
set -euo pipefail
cd "$(dirname "$0")/.."
# Warnings are errors only in the test builds, which have folders of their own (scripts/test.sh):
# a newer compiler's warning must not stop a demo. Only the program and its run directory (data,
# font, sprites) are built.
scripts/setup.sh build -DFRAYMARK_WERROR=OFF --target Fraymark --target sprites
cd build/run
if [ -z "${DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
fi
exec ../Fraymark "$@"
