#!/bin/bash
# Builds the libFuzzer targets with clang and runs each for the given seconds
# (default 10), starting from its saved corpus. New crash inputs land in
# fuzz/corpus/<target>/ by hand, where the gcc build replays them as tests.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-10}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=ON \
  -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF > /dev/null
targets=$(ninja -C build-fuzz -t targets all | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\): CXX_EXECUTABLE_LINKER.*/\1/p' | sort -u)
if [ -z "$targets" ]; then echo "no fuzz targets"; exit 0; fi
cmake --build build-fuzz -j "$(nproc)" --target $targets
for t in $targets; do
  corpus=fuzz/corpus/$t
  mkdir -p "build-fuzz/corpus-$t"
  echo "fuzzing $t for ${secs}s"
  log=build-fuzz/$t.log
  if ! ./build-fuzz/$t -max_total_time="$secs" -rss_limit_mb=2048 -timeout=20 -print_final_stats=0 \
      -artifact_prefix="build-fuzz/$t-" "build-fuzz/corpus-$t" $( [ -d "$corpus" ] && echo "$corpus" ) > "$log" 2>&1; then
    tail -60 "$log"
    echo "$t failed: the input is in build-fuzz/$t-*; add it to $corpus once fixed"
    exit 1
  fi
  tail -1 "$log"
done
