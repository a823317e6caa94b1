#!/bin/bash
# The plug-in defines exactly one dynamic symbol: QRNPlug.
set -uo pipefail
lib=$1
symbols=$(nm -D --defined-only "$lib" | awk '{print $NF}' | sort -u)
if [ "$symbols" != "QRNPlug" ]; then
  echo "$lib defines for others:"; echo "$symbols"; exit 1
fi
echo "ok: $lib exports QRNPlug only"
