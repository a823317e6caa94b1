#!/bin/bash
# The demo under Xvfb ends after its first presented frame
# (QV_QUIT_AFTER_FRAMES=1): that frame must already be the title screen, not
# the black of a frame buffer nothing was drawn into yet.
#   run_demo_first_frame.sh KESTRL32 DEMO_BUILD DEMO_DIR
set -euo pipefail
exe=$1
builder=$2
demo=$3
if [ -z "${QV_UNDER_XVFB:-}" ] && command -v xvfb-run > /dev/null; then
  export QV_UNDER_XVFB=1 SDL_VIDEODRIVER=x11
  exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$@"
fi
. "$(dirname "$0")/common.sh"
"$builder" "$demo" "$work/content"
cd "$work/content"
status=0
QV_QUIT_AFTER_FRAMES=1 timeout 60 "$exe" 2> err.txt || status=$?
cat err.txt
echo "kestrl32 ended with status $status"
[ "$status" -eq 0 ]
line=$(grep -x 'kestrl32: presented frame 1 ([0-9]* colours); ending as QV_QUIT_AFTER_FRAMES asks' err.txt)
colours=$(echo "$line" | sed 's/.*(\([0-9]*\) colours).*/\1/')
[ "$colours" -ge 16 ]
echo "the first frame shows the title screen ($colours colours)"
