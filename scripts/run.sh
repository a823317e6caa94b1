#!/bin/bash
# Builds the program and the demo content and plays it in a window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$root/build" -j "$(nproc)" --target kestrl32
# The demo content is built into build/demo and played from there.
if cmake --build "$root/build" --target help | grep -q '^demo_content'; then
  cmake --build "$root/build" --target demo_content
  cd "$root/build/demo"
fi
exec "$root/build/kestrl32" "$@"
