#!/bin/bash
# The README's first command on a clean checkout: the source tree (the files
# git knows, as they are in the work tree) is copied to a new directory and
# its scripts/run.sh builds the program and the demo from nothing and plays
# it under Xvfb. The program ends by itself once it presented its first
# frames (QV_QUIT_AFTER_FRAMES), through the normal shutdown.
#   run_readme.sh SOURCE_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
if [ -z "${QV_UNDER_XVFB:-}" ]; then
  export QV_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$@"
fi
work=$(mktemp -d)
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR XDG_DATA_HOME=$work/xdg
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR" "$work"' EXIT

mkdir "$work/src"
if git -C "$src" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  (cd "$src" && git ls-files -z --cached --others --exclude-standard --deduplicate |
     while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
     tar --null -T - -cf -) | tar -C "$work/src" -xf -
else
  tar -C "$src" --exclude='./build*' -cf - . | tar -C "$work/src" -xf -
fi

# A full build: reuse earlier compiles when ccache is there (paths relative
# to the copy, so each new copy hits the cache).
if command -v ccache > /dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=$work/src CCACHE_NOHASHDIR=1
fi
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-8}
# The user's environment, less what the other tests set for SDL.
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER QV_MESSAGEBOX
# Frame 5: the black stage with the wait cursor, and the black stage in the
# scene's palette, come before the hillside.
export SDL_AUDIODRIVER=dummy QV_QUIT_AFTER_FRAMES=5

status=0
(cd "$work/src" && timeout 1200 scripts/run.sh) > "$work/out.txt" 2> "$work/err.txt" || status=$?
tail -n 5 "$work/out.txt"
cat "$work/err.txt"
echo "scripts/run.sh ended with status $status"
[ "$status" -eq 0 ]
# The demo's picture, not a blank stage: the hillside has many colours.
line=$(grep -x 'kestrl32: presented frame 5 ([0-9]* colours); ending as QV_QUIT_AFTER_FRAMES asks' "$work/err.txt")
colours=$(echo "$line" | sed 's/.*(\([0-9]*\) colours).*/\1/')
[ "$colours" -ge 16 ]
test -s "$work/src/build/demo/KESTRL.DAT"
echo "the demo presented its first frames and ended through the normal shutdown"
