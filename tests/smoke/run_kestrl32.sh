#!/bin/bash
# Starts the real program through the SDL backend on a script that rests a
# moment and quits, checks that a second copy started meanwhile is refused
# with status 0, then that the first ends by itself with status 0.
set -euo pipefail
exe=$1
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=dummy
export QV_MESSAGEBOX=stderr
# The SDL video drivers load system libraries that keep allocations to the end;
# leaks in our own code are caught by the headless tests.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
work=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$work"' EXIT
cd "$work"
mkdir scripts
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
