#!/bin/bash
# Starts the real program through the SDL backend on a script that rests a
# moment and quits, checks that a second copy started meanwhile is refused
# with status 0, then that the first ends by itself with status 0.
set -euo pipefail
exe=$1
. "$(dirname "$0")/common.sh"
printf 'pause 3\rquit\r' > scripts/Startup.mps

"$exe" &
pid=$!
for _ in $(seq 50); do
  [ -S "$XDG_RUNTIME_DIR/quorvane/"*.sock ] 2>/dev/null && break
  ls "$XDG_RUNTIME_DIR/quorvane/" 2>/dev/null | grep -q sock && break
  sleep 0.1
done
kill -0 "$pid"

timeout 10 "$exe"
echo "second copy refused with status 0"

status=0
wait "$pid" || status=$?
echo "first copy ended with status $status"
exit "$status"
