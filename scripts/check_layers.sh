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
src=(--include='*.h' --include='*.cpp')
existing() { for d in "$@"; do [ -d "$d" ] && echo "$d"; done; }

order=(host platform engine game activities)
for i in "${!order[@]}"; do
  layer=${order[$i]}
  [ -d "$layer" ] || continue
  above=(app plugs)
  for j in "${!order[@]}"; do [ "$j" -gt "$i" ] && above+=("${order[$j]}"); done
  pattern=$(IFS='|'; echo "${above[*]}")
  if grep -rnE "#include \"($pattern)/" "${src[@]}" "$layer"; then
    echo "$layer includes a layer above it"; fail=1
  fi
done
if [ -d app ] && grep -rnE '#include "plugs/' "${src[@]}" app; then
  echo "app includes the plug-in"; fail=1
fi

outside=$(existing platform engine game activities plugs app)
if [ -n "$outside" ]; then
  # shellcheck disable=SC2086
  if grep -rnE '#include <(SDL|libav|libsw|pixman|ft2build|freetype)' "${src[@]}" $outside; then
    echo "only host/ may include SDL, FFmpeg, pixman or FreeType"; fail=1
  fi
  # Comments and string literals are left out of the search.
  # shellcheck disable=SC2086
  if ! find $outside \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 -r perl -ne '
      s{//.*$}{}; s{"(?:[^"\\]|\\.)*"}{""}g;
      if (/(^|[^\w.>:])(std::)?(fopen|printf|fprintf|getenv|exit|time|rand)\s*\(/ ||
          /#include\s*<(iostream|fstream)>/) { print "$ARGV:$.: $_"; $bad = 1 }
      close ARGV if eof;
      END { exit($bad ? 1 : 0) }'; then
    echo "outside host/, code reaches the machine through host/"; fail=1
  fi
fi

if [ -d plugs ]; then
  if grep -rnE '#include "(platform|engine|game|activities|app)/' "${src[@]}" plugs | grep -v '"platform/core/VXList.h"'; then
    echo "the plug-in shares only the list template"; fail=1
  fi
  if grep -rnE '#include "host/sdl/' "${src[@]}" plugs; then
    echo "the plug-in does not use SDL"; fail=1
  fi
fi
exit $fail
