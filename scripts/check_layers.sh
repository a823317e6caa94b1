#!/bin/bash
# Each layer includes only the layers below it, and only host/ names SDL,
# FFmpeg, pixman or FreeType.
set -euo pipefail
cd "$(dirname "$0")/.."
fail=0
order=(host platform engine game activities)
for i in "${!order[@]}"; do
  layer=${order[$i]}
  [ -d "$layer" ] || continue
  for j in "${!order[@]}"; do
    [ "$j" -gt "$i" ] || continue
    above=${order[$j]}
    if grep -rnE "#include \"$above/" "$layer" --include='*.h' --include='*.cpp'; then
      echo "$layer includes $above"; fail=1
    fi
  done
done
if grep -rnE '#include <(SDL|libav|pixman|ft2build|freetype)' platform engine game activities plugs tools 2>/dev/null; then
  echo "only host/ may include SDL, FFmpeg, pixman or FreeType"; fail=1
fi
if grep -rnE '\b(fopen|printf|rand|getenv|exit)\s*\(' engine game activities 2>/dev/null | grep -vE '//.*\b(fopen|printf|rand|getenv|exit)\b|snprintf|std::rand'; then
  echo "game and engine code reach the machine through host/ and platform/"; fail=1
fi
if grep -rnE '#include "(platform|engine|game|activities)/' plugs 2>/dev/null | grep -v 'platform/core/VXList.h'; then
  echo "the plug-in shares only the list template"; fail=1
fi
exit $fail
