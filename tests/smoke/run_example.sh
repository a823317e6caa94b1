#!/bin/bash
# The content set of docs/examples/hello with the real program: it greets,
# counts, hands over to its second script and ends by itself; its debug.txt
# must tell that story. With "compiled" the first script is replaced by its
# compiled form (written by scriptc), which must play the same.
#   run_example.sh KESTRL32 SCRIPTC EXAMPLE_DIR [source|compiled]
set -euo pipefail
exe=$1
scriptc=$2
example=$3
form=${4:-source}
. "$(dirname "$0")/common.sh"
cp -R "$example"/. .
if [ "$form" = compiled ]; then
  "$scriptc" scripts/Startup.mps Startup.compiled
  mv Startup.compiled scripts/Startup.mps
  head -c 1 scripts/Startup.mps | od -An -tu1 | grep -q '^ *2$'
fi
timeout 60 "$exe"
printf '%s\n' "starting with 4 greetings" "showing Hello there!" "4 greetings of 54 letters" \
  "showing Good morning!" "showing Nice to see you." "showing Welcome back!" "goodbye" | diff -u - debug.txt
test -s KESTRL.DAT
echo "the example played through ($form)"
