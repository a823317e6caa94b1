#!/bin/bash
# SIGTERM, SIGINT and SIGHUP end the real program through its normal
# shutdown: no pause box, the player data file written, exit status 0.
set -euo pipefail
exe=$1
. "$(dirname "$0")/common.sh"
printf 'say ready\rpause 60\rquit\r' > scripts/Startup.mps
data=$XDG_DATA_HOME/quorvane/KESTRL.DAT
fail=0
for sig in TERM INT HUP; do
  rm -f debug.txt "$data"
  "$exe" 2> err.txt &
  pid=$!
  wait_until_ready "$pid"
  kill -"$sig" "$pid"
  status=0
  timeout 20 tail --pid="$pid" -f /dev/null || { echo "SIG$sig: still running"; kill -KILL "$pid"; }
  wait "$pid" || status=$?
  cat err.txt
  if [ "$status" -ne 0 ]; then echo "SIG$sig: status $status"; fail=1; fi
  if grep -q paused err.txt; then echo "SIG$sig: the pause box was shown"; fail=1; fi
  if ! [ -s "$data" ]; then echo "SIG$sig: no player data file"; fail=1; fi
  [ "$fail" -eq 0 ] && echo "SIG$sig ended the program through the normal shutdown"
done
exit "$fail"
