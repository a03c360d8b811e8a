#!/usr/bin/env bash
# Installs the Debian packages Fraymark needs, those that are missing, with apt-get (as root, or
# through sudo). Another install may hold the package manager's lock: this waits for it, up to
# FRAYMARK_APT_WAIT seconds (default 300), then stops with a message saying so.
set -euo pipefail

PACKAGES=(build-essential cmake pkg-config python3
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-gfx1.2-dev
  liblua5.2-dev libluabind-dev libboost-program-options-dev libboost-dev
  ttf-bitstream-vera libgtest-dev xvfb xauth imagemagick libbenchmark-dev)
# clang and its sanitizer runtimes build the fuzz targets (scripts/fuzz.sh).
PACKAGES+=(clang libclang-rt-dev)

WAIT="${FRAYMARK_APT_WAIT:-300}"
# Seconds between two tries while the lock is held.
POLL="${FRAYMARK_APT_POLL:-5}"
# Checked before anything else: a bad value would make the wait loop's test fail on every poll,
# and the script would wait for ever. The second test turns away numbers too large for bash.
if ! [[ $WAIT =~ ^[0-9]+$ ]] || ! [ "$WAIT" -ge 0 ] 2>/dev/null; then
  echo "install-packages.sh: FRAYMARK_APT_WAIT must be a whole number of seconds, not '$WAIT'" >&2
  exit 2
fi
if ! [[ $POLL =~ ^[0-9]*\.?[0-9]+$ ]]; then
  echo "install-packages.sh: FRAYMARK_APT_POLL must be a number of seconds, not '$POLL'" >&2
  exit 2
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

SUDO=()
[ "$(id -u)" -ne 0 ] && SUDO=(sudo)
errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT

# apt-get with its arguments, tried again while another install holds a lock.
apt_get() {
  local start=$SECONDS told=0 status
  while true; do
    status=0
    ${SUDO[@]+"${SUDO[@]}"} env DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$errors" || status=$?
    # Without root apt-get can't even open the lock, and says so in words the lock test below
    # would take for another install's: waiting won't help.
    if [ "$status" -eq 0 ] || grep -qE "are you root|Permission denied" "$errors" ||
       ! grep -qE "Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock" "$errors"; then
      cat "$errors" >&2
      return "$status"
    fi
    if [ $((SECONDS - start)) -ge "$WAIT" ]; then
      cat "$errors" >&2
      echo "install-packages.sh: another install still holds the package manager's lock after ${WAIT} s; run this again when it has finished (FRAYMARK_APT_WAIT sets the wait)" >&2
      return 1
    fi
    if [ "$told" -eq 0 ]; then
      echo "install-packages.sh: another install holds the package manager's lock; waiting for it (at most ${WAIT} s)" >&2
      told=1
    fi
    sleep "$POLL"
  done
}

echo "Installing: ${missing[*]}"
apt_get update
apt_get install -y --no-install-recommends "${missing[@]}"
