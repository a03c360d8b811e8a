#!/usr/bin/env bash
# Runs Fraymark in a real X window on a virtual X server (Xvfb) and photographs the screen.
# Usage: scripts/screenshot.sh RUN_DIR OUT.png DELAY_SECONDS [program arguments...]
#   RUN_DIR        working directory of the program (maps, actors file, images, fonts)
#   OUT.png        the screenshot, taken DELAY_SECONDS after the program started, or after
#                  READY_FILE appeared when that is set
# The program runs to its end; the script exits with the program's status.
# Environment: FRAYMARK (the program, default build/Fraymark), SCREEN (default 800x600x24),
# TIME_FILE (when set, /usr/bin/time writes "user sys wall" seconds of the program there),
# READY_FILE (when set, a file in RUN_DIR that a bot creates once the scene is set: the delay
# counts from then, or from the program's end, so that a slow start does not spoil the photo).
set -euo pipefail
if [ $# -lt 3 ]; then
  sed -n '2,11p' "$0" >&2
  exit 2
fi
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
RUN_DIR="$(cd "$1" && pwd)"
OUT="$(realpath -m "$2")"
DELAY="$3"
shift 3
PROGRAM="$(realpath "${FRAYMARK:-$ROOT/build/Fraymark}")"
SCREEN="${SCREEN:-800x600x24}"

# What runs inside the X session: the program in the background, the photograph, then the
# program's own end. (A script text, since xvfb-run's sh does not pass exported functions.)
INNER='
  run_dir="$1" out="$2" delay="$3" program="$4"
  shift 4
  cd "$run_dir"
  # A file left from an earlier run must not pass for this one.
  if [ -n "${READY_FILE:-}" ]; then rm -f "$READY_FILE"; fi
  unset SDL_VIDEODRIVER
  # The window opens at the top-left corner of the screen, where the photograph expects it.
  export SDL_VIDEO_WINDOW_POS=0,0
  if [ -n "${TIME_FILE:-}" ]; then
    /usr/bin/time -f "%U %S %e" -o "$TIME_FILE" "$program" "$@" </dev/null &
  else
    "$program" "$@" </dev/null &
  fi
  pid=$!
  if [ -n "${READY_FILE:-}" ]; then
    while [ ! -e "$READY_FILE" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  fi
  sleep "$delay"
  import -window root "$out"
  wait "$pid"
'

# A server number of our own, away from the 99 where other runs of xvfb-run -a start; another
# number when that one is taken (the session then never started). -noreset: the server must not
# reset when SDL closes its probing connection, or the window's own connection is refused.
STARTED="$(mktemp)"
trap 'rm -f "$STARTED"' EXIT
for attempt in 1 2 3 4 5; do
  rm -f "$STARTED"
  status=0
  xvfb-run -n "$((200 + RANDOM % 600))" -s "-screen 0 $SCREEN -noreset" \
    bash -c "touch '$STARTED'; $INNER" inner "$RUN_DIR" "$OUT" "$DELAY" "$PROGRAM" "$@" ||
    status=$?
  [ -e "$STARTED" ] && exit "$status"
done
echo "screenshot.sh: no X server could be started" >&2
exit 1
