#!/bin/bash
# The real program on a first script that calls a script that is not there:
# after the alert (on stderr here) the program ends by itself, with status 1,
# and still writes the player data file.
set -euo pipefail
exe=$1
. "$(dirname "$0")/common.sh"
printf '[Merrowick - CD]\r\n' > KESTRL.INI
printf 'say started\rcall "Scene.mps"\rsay never\r' > scripts/Startup.mps
status=0
timeout 30 "$exe" 2> stderr.txt || status=$?
cat stderr.txt
[ "$status" -eq 1 ] || { echo "ended with status $status, not 1"; exit 1; }
grep -q "Scene.mps not found" stderr.txt
printf 'started\n' | cmp - debug.txt
[ -s KESTRL.DAT ] || { echo "no player data file"; exit 1; }
echo "a call of a missing script ended the program with status 1, data file written"
