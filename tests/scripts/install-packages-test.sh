#!/usr/bin/env bash
# scripts/install-packages.sh against stand-ins for dpkg-query, apt-get and sudo: it waits while
# another install holds the lock, gives up with a clear message, and stops at once on any other
# apt-get failure.
set -uo pipefail
SCRIPT="$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-packages.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# Every package is missing.
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
# apt-get: held by another install for its first $LOCKED calls; $FAILS fails otherwise.
cat > "$work/bin/apt-get" <<'STUB'
#!/bin/sh
n=$(cat "$CALLS" 2>/dev/null || echo 0)
echo $((n + 1)) > "$CALLS"
echo "$*" >> "$CALLS.log"
if [ "$n" -lt "$LOCKED" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
if [ -n "$FAILS" ]; then echo "E: Unable to locate package $FAILS" >&2; exit 100; fi
exit 0
STUB
chmod +x "$work/bin/"*

failures=0
# name, locked calls, failing package, wait, expected status, text the errors must hold, and the
# number of calls to apt-get ("" for any)
check() {
  local name="$1" locked="$2" fails="$3" wait="$4" status="$5" text="$6" calls="$7" got
  rm -f "$work/calls" "$work/calls.log"
  PATH="$work/bin:$PATH" CALLS="$work/calls" LOCKED="$locked" FAILS="$fails" \
    FRAYMARK_APT_WAIT="$wait" FRAYMARK_APT_POLL=0.2 "$SCRIPT" > "$work/out" 2> "$work/err"
  got=$?
  if [ "$got" -ne "$status" ] || ! grep -qF "$text" "$work/err" ||
     { [ -n "$calls" ] && [ "$(cat "$work/calls")" != "$calls" ]; }; then
    echo "FAILED: $name: status $got, $(cat "$work/calls") calls, errors:"
    cat "$work/err"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}
check "lock released after three tries" 3 "" 60 0 "waiting for it (at most 60 s)" 5
check "lock never released" 1000 "" 1 1 "still holds the package manager's lock after 1 s" ""
check "another failure" 0 "libfoo" 60 100 "E: Unable to locate package libfoo" 1
exit $((failures > 0))
