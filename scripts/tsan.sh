#!/bin/bash
# Builds the background file loader's test with ThreadSanitizer in its own
# build directory and runs it (the loader is the program's only threaded code).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_TSAN=ON -DQV_SANITIZE=OFF \
  -DQV_BUILD_BENCH=OFF > /dev/null
cmake --build build-tsan -j "$(nproc)" --target test_file_loader
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
(cd build-tsan && QV_SOURCE_DIR="$PWD/.." QV_BINARY_DIR="$PWD" ./test_file_loader --gtest_repeat="${1:-3}")
