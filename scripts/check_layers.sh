#!/bin/bash
# Checks the layering of the code (run from the source root, or given it):
# - each layer includes only the layers below it
#   (host < platform < engine < game < activities; app/ may include all);
# - only host/ includes SDL, FFmpeg, pixman or FreeType;
# - outside host/, no code reaches the machine directly (fopen, printf,
#   fprintf, getenv, exit, time, rand, iostream, fstream);
# - the plug-in (plugs/) shares only platform/core/VXList.h and the host
#   services that do not need SDL.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
fail=0
sources() { [ -d "$1" ] && find "$1" \( -name '*.h' -o -name '*.cpp' \) -print; }

order=(host platform engine game activities)
for i in "${!order[@]}"; do
  layer=${order[$i]}
  for j in "${!order[@]}"; do
    [ "$j" -gt "$i" ] || continue
    above=${order[$j]}
    for f in $(sources "$layer"); do
      if grep -nE "#include \"($above|app|plugs)/" "$f" /dev/null; then
        echo "$layer includes $above: $f"; fail=1
      fi
    done
  done
done
for layer in host platform engine game activities app; do
  for f in $(sources "$layer"); do
    if grep -nE '#include "plugs/' "$f" /dev/null; then echo "$layer includes the plug-in: $f"; fail=1; fi
  done
done

for layer in platform engine game activities plugs app; do
  for f in $(sources "$layer"); do
    if grep -nE '#include <(SDL|libav|libsw|pixman|ft2build|freetype)' "$f" /dev/null; then
      echo "only host/ may include SDL, FFmpeg, pixman or FreeType: $f"; fail=1
    fi
    # Comments and string literals are left out of the search.
    if perl -ne 's{//.*$}{}; s{"(?:[^"\\]|\\.)*"}{""}g;
        if (/(^|[^\w.>:])(std::)?(fopen|printf|fprintf|getenv|exit|time|rand)\s*\(/ ||
            /#include\s*<(iostream|fstream)>/) { print "$ARGV:$.: $_"; $bad = 1 }
        END { exit($bad ? 1 : 0) }' "$f"; then :; else
      echo "outside host/, code reaches the machine through host/: $f"; fail=1
    fi
  done
done

for f in $(sources plugs); do
  if grep -nE '#include "(platform|engine|game|activities|app)/' "$f" | grep -v '"platform/core/VXList.h"'; then
    echo "the plug-in shares only the list template: $f"; fail=1
  fi
  if grep -nE '#include "host/sdl/' "$f"; then
    echo "the plug-in does not use SDL: $f"; fail=1
  fi
done
exit $fail
