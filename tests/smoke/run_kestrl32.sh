#!/bin/bash
# Starts the real program through the SDL backend on a script that rests a
# moment and quits, checks that a second copy started meanwhile is refused
# with status 0 and says that it raised the first; that one started while
# the first is stopped (so it cannot take the request) says the first did
# not answer; then that the first ends by itself with status 0.
set -euo pipefail
exe=$1
. "$(dirname "$0")/common.sh"
printf 'say ready\rpause 3\rquit\r' > scripts/Startup.mps

"$exe" &
pid=$!
# A failed check leaves no copy running (pid is cleared once it ended).
trap 'if [ -n "$pid" ]; then kill -CONT "$pid"; kill -KILL "$pid"; fi 2> /dev/null; rm -rf "$XDG_RUNTIME_DIR" "$work"' EXIT
wait_until_ready "$pid"

timeout 10 "$exe" 2> second.txt
cat second.txt
grep -qx 'kestrl32: found a running copy and brought it to the front' second.txt
echo "second copy refused with status 0, the first raised"

kill -STOP "$pid"
status=0
timeout 10 "$exe" 2> third.txt || status=$?
kill -CONT "$pid"
cat third.txt
[ "$status" -eq 0 ]
grep -qx 'kestrl32: found a running copy, but it did not take the request to come to the front within a second' \
  third.txt
echo "a copy started while the first was stopped said it got no answer"

status=0
wait "$pid" || status=$?
pid=
echo "first copy ended with status $status"
exit "$status"
