#!/bin/bash
# Builds the libFuzzer targets with clang and runs each for the given seconds
# (default 10), starting from its saved corpus and from seeds taken from the
# demo content (its scripts, compiled too, its settings and its resources up
# to 64 KiB) and the guide's example scripts.
# Script and movie targets take inputs up to 64 KiB, as large as such files
# get. New crash inputs land in fuzz/corpus/<target>/ by hand, where the gcc
# build replays them as tests.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-10}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=ON \
  -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF > /dev/null
targets=$(ninja -C build-fuzz -t targets all | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\): CXX_EXECUTABLE_LINKER.*/\1/p' | sort -u)
if [ -z "$targets" ]; then echo "no fuzz targets"; exit 0; fi
cmake --build build-fuzz -j "$(nproc)" --target $targets demo_content rscdump rscpack scriptc

# Seeds from the demo and the guide's example: build-fuzz/seeds/<target>/.
seeds=build-fuzz/seeds
rm -rf "$seeds" && mkdir -p "$seeds"
demo=build-fuzz/demo
seed() { mkdir -p "$seeds/$1"; cp "$2" "$seeds/$1/${3:-$(basename "$2")}"; }
mkdir -p "$seeds/fuzz_script_compiled"
for s in demo/scripts/*.mps tests/smoke/*.mps docs/examples/*/scripts/*.mps; do
  [ -f "$s" ] || continue
  name=$(echo "$s" | tr / _)
  seed fuzz_script_compile "$s" "$name"
  # The same scripts compiled (those that compile on their own).
  build-fuzz/scriptc "$s" "$seeds/fuzz_script_compiled/$name" 2> /dev/null || true
done
seed fuzz_settings demo/KESTRL.INI
seed fuzz_resource_map "$demo/RSC/resource.map"
small=()
while read -r type id _ size _; do
  [ "$size" -le 65536 ] || continue
  out="$seeds/raw/$type-$id"
  mkdir -p "$seeds/raw"
  build-fuzz/rscdump "$demo/RSC/demo.rsc" "$type" "$id" "$out"
  case $type in
    ASEQ) seed fuzz_aseq "$out" ;;
    WAVE) seed fuzz_wave "$out" ;;
    NFNT) seed fuzz_nfnt "$out" ;;
    RRGB) seed fuzz_palette "$out" ;;
  esac
  small+=("$type:$id=$out")
done < <(build-fuzz/rscdump "$demo/RSC/demo.rsc" | awk 'NR > 2')
# The small resources as one library, alone and named by a map.
build-fuzz/rscpack "$seeds/raw/small.rsc" "${small[@]}"
seed fuzz_rsc_reader "$seeds/raw/small.rsc"
{ echo 1; echo a.rsc; for r in "${small[@]}"; do echo "${r%%=*}" | tr : ' '; done; echo ENDFILE; printf '\0'
  cat "$seeds/raw/small.rsc"; } > "$seeds/raw/mapped"
seed fuzz_resource_files "$seeds/raw/mapped"

for t in $targets; do
  corpus=fuzz/corpus/$t
  mkdir -p "build-fuzz/corpus-$t"
  case $t in
    fuzz_script_*|fuzz_movie) len=(-max_len=65536) ;;
    *) len=() ;;
  esac
  echo "fuzzing $t for ${secs}s"
  log=build-fuzz/$t.log
  if ! ./build-fuzz/$t -max_total_time="$secs" -rss_limit_mb=2048 -timeout=20 -print_final_stats=0 "${len[@]}" \
      -artifact_prefix="build-fuzz/$t-" "build-fuzz/corpus-$t" $( [ -d "$corpus" ] && echo "$corpus" ) \
      $( [ -d "$seeds/$t" ] && echo "$seeds/$t" ) > "$log" 2>&1; then
    tail -60 "$log"
    echo "$t failed: the input is in build-fuzz/$t-*; add it to $corpus once fixed"
    exit 1
  fi
  tail -1 "$log"
done
