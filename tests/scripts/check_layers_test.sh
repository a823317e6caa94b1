#!/bin/bash
# The layer check passes on the tree and fails on each planted fault.
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
copy() {
  rm -rf "$tmp/t"; mkdir -p "$tmp/t"
  for d in host platform engine game activities plugs app; do
    [ -d "$src/$d" ] && cp -r "$src/$d" "$tmp/t/"
  done
}
expect() {  # expect pass|fail description
  "$src/scripts/check_layers.sh" "$tmp/t" > "$tmp/out" 2>&1
  rc=$?
  if { [ "$1" = pass ] && [ $rc -ne 0 ]; } || { [ "$1" = fail ] && [ $rc -eq 0 ]; }; then
    echo "FAIL: $2 (expected $1, exit $rc)"; cat "$tmp/out"; exit 1
  fi
  echo "ok: $2"
}
copy; expect pass "the tree as it is"
copy; echo '#include "engine/script/VXScript.h"' >> "$tmp/t/platform/core/VXApp.cpp"; expect fail "platform includes engine"
copy; echo '#include "app/Wiring.h"' >> "$tmp/t/game/GameMain.cpp"; expect fail "game includes app"
copy; printf 'void f() { printf("x"); }\n' >> "$tmp/t/platform/core/VXApp.cpp"; expect fail "printf in platform"
copy; printf 'const char* g() { return std::getenv("HOME"); }\n' >> "$tmp/t/engine/script/VXScript.cpp"; expect fail "getenv in engine"
copy; echo '#include <fstream>' >> "$tmp/t/game/GameMain.cpp"; expect fail "fstream in game"
copy; echo '#include <SDL.h>' >> "$tmp/t/app/Wiring.cpp"; expect fail "SDL outside host"
copy; printf '// printf("in a comment") is fine\nconst char* s = "exit(1)";\n' >> "$tmp/t/platform/core/VXApp.cpp"; expect pass "calls named in comments and strings"
copy; mkdir -p "$tmp/t/plugs"; echo '#include "platform/files/VXIStream.h"' > "$tmp/t/plugs/p.cpp"; expect fail "the plug-in includes more than the list"
copy; mkdir -p "$tmp/t/plugs"; printf '#include "platform/core/VXList.h"\n#include "host/files.h"\n' > "$tmp/t/plugs/p.cpp"; expect pass "the plug-in with the list and host files"
copy; printf 'const char* g() { return getenv("HOME"); }\n' >> "$tmp/t/plugs/InstallFolder.cpp"; expect fail "getenv in the plug-in"
copy; echo '#include "host/sdl/sdl.h"' >> "$tmp/t/plugs/Plugin.cpp"; expect fail "the plug-in includes SDL's backend"
