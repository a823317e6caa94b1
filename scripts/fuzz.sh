#!/bin/bash
# Builds the libFuzzer targets with clang and runs each for the given seconds
# (default 10), starting from its saved corpus. New crash inputs land in
# fuzz/corpus/<target>/ by hand, where the gcc build replays them as tests.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-10}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=ON \
  -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF > /dev/null
targets=$(cmake --build build-fuzz --target help | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\):.*/\1/p' | sort -u)
if [ -z "$targets" ]; then echo "no fuzz targets"; exit 0; fi
cmake --build build-fuzz -j "$(nproc)" --target $targets
for t in $targets; do
  corpus=fuzz/corpus/$t
  mkdir -p "build-fuzz/corpus-$t"
  echo "fuzzing $t for ${secs}s"
  ./build-fuzz/$t -max_total_time="$secs" -rss_limit_mb=2048 -print_final_stats=0 \
    "build-fuzz/corpus-$t" $( [ -d "$corpus" ] && echo "$corpus" ) 2>&1 | tail -2
done
