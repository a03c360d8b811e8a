#!/usr/bin/env bash
# Builds the benchmarks (bench/) in Release, runs them and prints what a tick of the battle
# costs, as a share of the 33.3 ms frame of the 30 frames a second.
# Usage: scripts/bench.sh [--before REV] [--rounds N]
#   --before REV  also builds revision REV (which must have bench/) and runs both builds in
#                 turn, in one run, so that the table compares them on an equal footing
#   --rounds N    runs of each build; the table keeps each figure's fastest (default 1, or 3
#                 with --before)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
BEFORE=""
ROUNDS=""
while [ $# -gt 0 ]; do
  case "$1" in
    --before) BEFORE="$2"; shift 2 ;;
    --rounds) ROUNDS="$2"; shift 2 ;;
    *) echo "usage: $0 [--before REV] [--rounds N]" >&2; exit 2 ;;
  esac
done
[ -n "$ROUNDS" ] || { [ -n "$BEFORE" ] && ROUNDS=3 || ROUNDS=1; }
JOBS="$(nproc)"
[ "$JOBS" -gt 4 ] && JOBS=4

build() { # source-dir build-dir
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DFRAYMARK_TESTS=OFF >/dev/null
  cmake --build "$2" -j"$JOBS" --target fraymark_bench >/dev/null
}

OUT="$ROOT/build-bench/results"
mkdir -p "$OUT"
rm -f "$OUT"/*.json
build . build-bench
LABELS=(now)
BINARIES=("$ROOT/build-bench/bench/fraymark_bench")
if [ -n "$BEFORE" ]; then
  SRC="$ROOT/build-bench-before/src"
  rm -rf "$SRC" && mkdir -p "$SRC"
  git archive "$BEFORE" | tar -x -C "$SRC"
  build "$SRC" "$ROOT/build-bench-before/build"
  LABELS=(before now)
  BINARIES=("$ROOT/build-bench-before/build/bench/fraymark_bench" "${BINARIES[0]}")
fi

for round in $(seq "$ROUNDS"); do
  for i in "${!LABELS[@]}"; do
    "${BINARIES[$i]}" --benchmark_format=json >"$OUT/${LABELS[$i]}-$round.json" 2>/dev/null
  done
done

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
python3 - "$OUT" "${LABELS[@]}" <<'PY'
import json, os, re, sys
out, labels = sys.argv[1], sys.argv[2:]
FRAME_US = 1e6 / 30
best = {}  # (label, name) -> fastest run's figures
for f in sorted(os.listdir(out)):
    label = f.rsplit("-", 1)[0]
    for b in json.load(open(os.path.join(out, f)))["benchmarks"]:
        unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        fig = {"total": b["real_time"] * unit, "world": b.get("world_us"), "ai": b.get("ai_us")}
        key = (label, b["name"])
        if key not in best or fig["total"] < best[key]["total"]:
            best[key] = fig
names = []
for (_, n) in best:
    if n not in names:
        names.append(n)

def cells(fig):
    share = 100 * fig["total"] / FRAME_US
    if fig["world"] is None:
        return ["", "", f'{fig["total"]:,.2f}', f"{share:.4f}%"]
    return [f'{fig["world"]:,.0f}', f'{fig["ai"]:,.0f}', f'{fig["total"]:,.0f}', f"{share:.1f}%"]

head = ["benchmark", "fighters"]
for l in labels:
    head += [f"{l}: world µs", f"{l}: AI µs", f"{l}: µs", f"{l}: share of 33.3 ms"]
if len(labels) == 2:
    head.append("speed-up")
print("| " + " | ".join(head) + " |")
print("|" + "---|" * len(head))
for n in names:
    m = re.match(r"BM_(\w+?)(?:/(\d+))?(?:/|$)", n)
    what = {"TickSampleBots": "tick, sample bots", "TickEmptyBots": "tick, empty bots",
            "EmptyBotDecision": "one empty-bot decision",
            "DrawFrame": "one frame drawn"}.get(m.group(1), m.group(1))
    row = [what, m.group(2) or ""]
    for l in labels:
        row += cells(best[(l, n)]) if (l, n) in best else ["", "", "", ""]
    if len(labels) == 2 and all((l, n) in best for l in labels):
        row.append(f'{best[(labels[0], n)]["total"] / best[(labels[1], n)]["total"]:.1f}×')
    print("| " + " | ".join(row) + " |")
PY
