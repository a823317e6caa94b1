#!/bin/bash
# Builds the program and the demo content and plays it in a window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
# The demo content is built into build/demo and played from there.
cmake --build "$root/build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target kestrl32 demo_content
cd "$root/build/demo"
exec "$root/build/kestrl32" "$@"
