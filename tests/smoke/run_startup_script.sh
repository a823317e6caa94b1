#!/bin/bash
# The real program runs its first script "Startup.mps" from the content
# directory "scripts/": the script writes two lines to "debug.txt" and quits,
# which ends the program.
set -euo pipefail
exe=$1
. "$(dirname "$0")/common.sh"
printf 'say hello\rx=2+3\rsay x\rquit\r' > scripts/Startup.mps
timeout 30 "$exe"
printf 'hello\n5\n' | cmp - debug.txt
echo "scripts/Startup.mps ran and wrote debug.txt"
