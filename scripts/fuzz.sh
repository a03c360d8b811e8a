#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for the given number of seconds
# (default 60), seeded from the shipped and test files. Stops non-zero on the first finding; the
# input that found it is left in build-fuzz/findings/.
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-60}"
BUILD=build-fuzz

scripts/setup.sh "$BUILD" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DFRAYMARK_TESTS=OFF -DFRAYMARK_FUZZ=ON

# Seeds: every shipped and test file of each kind, copied so that runs never touch the tree.
seed() {
  local target="$1"
  shift
  local dir="$BUILD/corpus/$target"
  mkdir -p "$dir"
  for f in "$@"; do
    if [ -f "$f" ]; then cp "$f" "$dir/$(echo "$f" | tr '/' '_')"; fi
  done
}
seed MapFuzzer data/random data/maps/* tests/data/maps/*.map
seed ActorsFuzzer data/actors.faf tests/data/maps/*.faf
seed ConfigFuzzer data/Fraymark.cfg
# Bots: the shipped and test scripts and the reference's examples, each renamed to the base
# name the script target gives its input ("bot").
dir="$BUILD/corpus/ScriptFuzzer"
mkdir -p "$dir"
as_bot() { sed -E 's/\b[A-Za-z0-9_]*(onStart|whatTo)\b/bot\1/g'; }
for f in data/bots/*.lua tests/data/lua/*.lua tests/data/lua/*/*.lua tests/data/fuzz/script/*; do
  if [ -f "$f" ]; then as_bot < "$f" > "$dir/$(echo "$f" | tr '/' '_')"; fi
done
n=0
inside=0
while IFS= read -r line; do
  case "$line" in
    '```lua') n=$((n + 1)); : > "$dir/scripting-example-$n.lua"; inside=1 ;;
    '```') inside=0 ;;
    *) if [ "$inside" = 1 ]; then printf '%s\n' "$line" >> "$dir/scripting-example-$n.lua"; fi ;;
  esac
done < docs/scripting.md
for f in "$dir"/scripting-example-*.lua; do as_bot < "$f" > "$f.tmp" && mv "$f.tmp" "$f"; done
# The resource target reads one line: every line of the description files the build made.
dir="$BUILD/corpus/ResourceLineFuzzer"
mkdir -p "$dir"
n=0
# The kept findings of earlier runs seed it too.
for f in "$BUILD"/run/images/*.txt tests/data/fuzz/resource/*.txt; do
  while IFS= read -r line; do
    n=$((n + 1))
    printf '%s' "$line" > "$dir/line-$n"
  done < "$f"
done

mkdir -p "$BUILD/findings"
OUT="$(pwd)/$BUILD"
status=0
for target in MapFuzzer ActorsFuzzer ConfigFuzzer ResourceLineFuzzer ScriptFuzzer; do
  echo "== $target: $SECONDS_EACH s"
  dict=()
  if [ -f "fuzz/$target.dict" ]; then dict=(-dict="$(pwd)/fuzz/$target.dict"); fi
  # From the run directory, where the actors files' scripts are found.
  if ! (cd "$BUILD/run" && "$OUT/fuzz/$target" "$OUT/corpus/$target" "${dict[@]}" \
      -max_total_time="$SECONDS_EACH" -artifact_prefix="$OUT/findings/$target-" \
      -timeout=20 -print_final_stats=1 < /dev/null > "$OUT/$target.log" 2>&1); then
    echo "$target: finding, see $BUILD/$target.log and $BUILD/findings/"
    tail -n 40 "$BUILD/$target.log"
    status=1
    break
  fi
  grep -E "DONE|^stat::number_of_executed_units" "$BUILD/$target.log" | tail -n 2
done
exit $status
