#!/bin/sh
# Runs a test binary with its arguments: as it is, or with QV_TEST_XVFB=1
# under an X server of its own (for the SDL tests' X11 runs).
if [ "${QV_TEST_XVFB:-}" = 1 ]; then
  exec xvfb-run -a "$@"
fi
exec "$@"
