#!/usr/bin/env bash
# scripts/install-packages.sh against stand-ins for dpkg-query, apt-get and sudo: it waits while
# another install holds the lock, gives up with a clear message, stops at once on any other
# apt-get failure (a want of root among them), and turns away bad settings before calling apt-get.
set -uo pipefail
SCRIPT="$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-packages.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# Every package is missing.
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
# apt-get: without root when $DENIED is set; held by another install for its first $LOCKED calls;
# $FAILS fails otherwise.
cat > "$work/bin/apt-get" <<'STUB'
#!/bin/sh
n=$(cat "$CALLS" 2>/dev/null || echo 0)
echo $((n + 1)) > "$CALLS"
echo "$*" >> "$CALLS.log"
if [ -n "${DENIED:-}" ]; then
  echo "E: Could not open lock file /var/lib/dpkg/lock-frontend - open (13: Permission denied)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), are you root?" >&2
  exit 100
fi
if [ "$n" -lt "$LOCKED" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
if [ -n "$FAILS" ]; then echo "E: Unable to locate package $FAILS" >&2; exit 100; fi
exit 0
STUB
chmod +x "$work/bin/"*

failures=0
# name, locked calls, failing package, wait, expected status, text the errors must hold, the
# number of calls to apt-get ("" for any), then any further VAR=value settings. The timeout keeps
# a script that waits for ever from hanging the test.
check() {
  local name="$1" locked="$2" fails="$3" wait="$4" status="$5" text="$6" calls="$7" got made
  shift 7
  rm -f "$work/calls" "$work/calls.log"
  PATH="$work/bin:$PATH" CALLS="$work/calls" LOCKED="$locked" FAILS="$fails" \
    FRAYMARK_APT_WAIT="$wait" FRAYMARK_APT_POLL=0.2 timeout 20 env "$@" "$SCRIPT" \
    > "$work/out" 2> "$work/err"
  got=$?
  # No calls file: apt-get never ran.
  made="$(cat "$work/calls" 2>/dev/null || echo 0)"
  if [ "$got" -ne "$status" ] || ! grep -qF "$text" "$work/err" ||
     { [ -n "$calls" ] && [ "$made" != "$calls" ]; }; then
    echo "FAILED: $name: status $got, $made calls, errors:"
    cat "$work/err"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}
check "lock released after three tries" 3 "" 60 0 "waiting for it (at most 60 s)" 5
check "lock never released" 1000 "" 1 1 "still holds the package manager's lock after 1 s" ""
check "another failure" 0 "libfoo" 60 100 "E: Unable to locate package libfoo" 1
check "not root" 0 "" 60 100 "are you root?" 1 DENIED=1
check "wait not in whole seconds" 1000 "" 2s 2 \
  "FRAYMARK_APT_WAIT must be a whole number of seconds, not '2s'" 0
check "wait too large for bash" 1000 "" 99999999999999999999 2 "FRAYMARK_APT_WAIT must be" 0
check "poll not a number" 1000 "" 60 2 "FRAYMARK_APT_POLL must be a number of seconds, not '1s'" 0 \
  FRAYMARK_APT_POLL=1s
exit $((failures > 0))
