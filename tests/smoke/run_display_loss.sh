#!/bin/bash
# The real program on its own X server (SDL_VIDEODRIVER unset, so it finds
# the display itself); the server is killed under it. The program must say
# so in one line, end through its normal shutdown (the player data file
# written) with status 0, and not hang.
set -euo pipefail
exe=$1
. "$(dirname "$0")/common.sh"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
printf 'say ready\rpause 60\rquit\r' > scripts/Startup.mps
# -displayfd: the server takes a free display number itself and writes it.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3> display.txt 2> /dev/null &
server=$!
# A failed check leaves no server running (server is cleared once it ended).
trap 'if [ -n "$server" ]; then kill -KILL "$server"; fi 2> /dev/null; rm -rf "$XDG_RUNTIME_DIR" "$work"' EXIT
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 display.txt)
"$exe" 2> err.txt &
pid=$!
wait_until_ready "$pid"
sleep 1
kill -KILL "$server"
wait "$server" 2> /dev/null || true
server=
status=0
timeout 20 tail --pid="$pid" -f /dev/null || { echo "still running after the display went"; kill -KILL "$pid"; }
wait "$pid" || status=$?
cat err.txt
echo "kestrl32 ended with status $status"
[ "$status" -eq 0 ]
printf 'kestrl32: lost the connection to the display (DISPLAY=%s); ending\n' "$DISPLAY" | cmp - err.txt
test -s "$XDG_DATA_HOME/quorvane/KESTRL.DAT"
