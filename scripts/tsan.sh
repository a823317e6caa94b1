#!/bin/bash
# Builds the tests of the background file loader and of the resource port's
# background caching with ThreadSanitizer in their own build directory and
# runs them (the loader is the program's only threaded code).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_TSAN=ON -DQV_SANITIZE=OFF \
  -DQV_BUILD_BENCH=OFF > /dev/null
cmake --build build-tsan -j "$(nproc)" --target test_file_loader test_resource_port
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
cd build-tsan
QV_SOURCE_DIR="$PWD/.." QV_BINARY_DIR="$PWD" ./test_file_loader --gtest_repeat="${1:-3}"
QV_SOURCE_DIR="$PWD/.." QV_BINARY_DIR="$PWD" ./test_resource_port --gtest_filter='PortTest.*' --gtest_repeat="${1:-3}"
