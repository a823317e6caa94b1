#!/bin/bash
# The demo content with the real program under Xvfb: builds a test content
# set (the demo's resources with a first script that uses each kind of them
# and writes what it finds to debug.txt), plays it and compares debug.txt,
# the exit status and the player data file. (The demo itself is played from
# recorded input by the headless test test_demo_headless.)
#   run_demo.sh KESTRL32 DEMO_BUILD DEMO_DIR [check]
set -euo pipefail
exe=$1
builder=$2
demo=$3
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${QV_UNDER_XVFB:-}" ] && command -v xvfb-run > /dev/null; then
  export QV_UNDER_XVFB=1 SDL_VIDEODRIVER=x11
  exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$@"
fi
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=dummy
export QV_MESSAGEBOX=stderr
# The SDL video drivers load system libraries that keep allocations to the end;
# leaks in our own code are caught by the headless tests.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
work=$(mktemp -d)
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR XDG_DATA_HOME=$work/xdg
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR" "$work"' EXIT

status=0
"$builder" "$demo" "$work/content" --startup "$here/demo_startup.mps"
cd "$work/content"
timeout 90 "$exe" || status=$?
echo "kestrl32 ended with status $status"
diff -u "$here/demo_expected.txt" debug.txt
test -s KESTRL.DAT
exit "$status"
