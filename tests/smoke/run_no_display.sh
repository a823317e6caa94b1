#!/bin/bash
# With no display and SDL_VIDEODRIVER unset the real program does not run
# unseen on a fallback driver: it says that no display was found, naming
# DISPLAY and WAYLAND_DISPLAY, and ends with status 1 (holding no lock, so
# the next start says the same). Unset and pointing at no server, in turn.
set -euo pipefail
exe=$1
. "$(dirname "$0")/common.sh"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
printf 'say started\rpause 5\rquit\r' > scripts/Startup.mps
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
fail=0
for display in "" ":$n"; do
  for attempt in first second; do
    if [ -z "$display" ]; then unset DISPLAY; else export DISPLAY=$display; fi
    status=0
    timeout 20 "$exe" 2> err.txt || status=$?
    cat err.txt
    shown=${display:-unset}
    if [ "$status" -ne 1 ]; then echo "DISPLAY $shown, $attempt start: status $status"; fail=1; fi
    if ! grep -q '^kestrl32: no display found (DISPLAY.*WAYLAND_DISPLAY is not set)$' err.txt; then
      echo "DISPLAY $shown, $attempt start: no word of the missing display"; fail=1
    fi
    if [ -e debug.txt ]; then echo "DISPLAY $shown, $attempt start: the game ran"; fail=1; fi
  done
done
exit "$fail"
