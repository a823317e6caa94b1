#!/bin/bash
# Starts the real program beside a damaged player data file (a CR LF copy),
# earlier copies of damaged files, leftovers of interrupted saves and a
# backup of the player's own: the leftovers go, everything else stays, the
# damaged file is copied to the first free ".bad" name before it is replaced.
set -euo pipefail
exe=$1
. "$(dirname "$0")/common.sh"
printf 'quit\r' > scripts/Startup.mps
# A writable settings file makes this folder the data directory.
printf '[Merrowick - CD]\r\n' > KESTRL.INI

block=$(head -c 1528 /dev/zero | tr '\0' 'b')
for name in Ana Ben Cai; do
  printf '%s\r\nplayerName\r\n%s\r\nPLAYER_END\r\n' "$block" "$name"
done > players
printf 'Version\r\n5\r\nGLOBAL_END\r\n' | cat - players > KESTRL.DAT
cp KESTRL.DAT damaged
printf 'Version\n5\nGLOBAL_END\n' > whole
for name in KESTRL.DAT.bad KESTRL.DAT.bad.1 KESTRL.DAT.backup; do cp whole "$name"; done
for name in KESTRL.DAT.tmp-a1B2c3 KESTRL.DAT.tmp-ZZZZZZ; do cp damaged "$name"; done

status=0
timeout 30 "$exe" 2> said || status=$?
cat said
echo "kestrl32 ended with status $status"
test "$status" = 0

for name in KESTRL.DAT.tmp-a1B2c3 KESTRL.DAT.tmp-ZZZZZZ; do
  test ! -e "$name" || { echo "$name was left"; exit 1; }
done
for name in KESTRL.DAT.bad KESTRL.DAT.bad.1 KESTRL.DAT.backup; do cmp whole "$name"; done
cmp damaged KESTRL.DAT.bad.2
test "$(head -c 10 KESTRL.DAT)" = "$(printf 'Version\n5\n')"
grep -q "copied to $PWD/KESTRL.DAT.bad.2" said
grep -q "kept as $PWD/KESTRL.DAT.bad.2" said   # the alert
echo "damaged file kept, leftovers removed"
