#!/bin/bash
# The real program runs its first script "Startup.mps" from the content
# directory "scripts/": the script writes two lines to "debug.txt" and quits,
# which ends the program.
set -euo pipefail
exe=$1
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=dummy
export QV_MESSAGEBOX=stderr
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
work=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$work"' EXIT
cd "$work"
mkdir scripts
printf 'say hello\rx=2+3\rsay x\rquit\r' > scripts/Startup.mps
timeout 30 "$exe"
printf 'hello\n5\n' | cmp - debug.txt
echo "scripts/Startup.mps ran and wrote debug.txt"
