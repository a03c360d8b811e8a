#!/usr/bin/env bash
# Makes docs/demo.png, the README's screenshot: the demo battle (the shipped actors file on the
# default map) in its 800x600 window on a virtual X server (Xvfb), photographed some seconds in,
# when the teams have met. The battle is seeded from the clock, so every run shows another moment.
# Usage: scripts/readme-screenshot.sh [seconds-in (default 20)] [output (default docs/demo.png)]
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/Fraymark ] || scripts/setup.sh build --target Fraymark --target sprites
DELAY="${1:-20}"
OUT="${2:-docs/demo.png}"
mkdir -p "$(dirname "$OUT")"
# The window is 16 bits deep; a screen of that depth shows it without a conversion per frame.
LOG="$(mktemp)"
trap 'rm -f "$LOG"' EXIT
if ! SCREEN=800x600x16 scripts/screenshot.sh build/run "$OUT" "$DELAY" --time $((DELAY + 5)) \
  >"$LOG" 2>&1; then
  cat "$LOG" >&2
  exit 1
fi
echo "$OUT"
