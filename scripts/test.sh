#!/bin/bash
# Builds everything with AddressSanitizer and UBSan (warnings are errors) and
# runs every test. Then builds the fuzz targets with clang and runs each briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_WERROR=ON
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 300)
# The background file loader's threads under ThreadSanitizer.
scripts/tsan.sh
if [ "${QV_SKIP_FUZZ:-0}" != "1" ]; then
  scripts/fuzz.sh 10
fi
