# Shared set-up of the smoke tests that start the real program through the SDL
# backend: offscreen video, dummy audio, message boxes on stderr, a private
# runtime directory, and a fresh working directory with an empty "scripts/"
# (the current directory afterwards) that also holds the per-user data
# directory ($work/xdg). Both directories go at exit.
# Source it from a test script: . "$(dirname "$0")/common.sh"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=dummy
export QV_MESSAGEBOX=stderr
# The SDL video drivers load system libraries that keep allocations to the end;
# leaks in our own code are caught by the headless tests.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
work=$(mktemp -d)
export XDG_DATA_HOME=$work/xdg
trap 'rm -rf "$XDG_RUNTIME_DIR" "$work"' EXIT
cd "$work"
mkdir scripts

# Waits (up to ten seconds) until the program's first script wrote "ready"
# to debug.txt: its window and signal handlers are in place by then.
wait_until_ready() {
  for _ in $(seq 100); do
    grep -qx ready debug.txt 2> /dev/null && return 0
    kill -0 "$1" 2> /dev/null || break
    sleep 0.1
  done
  echo "the program did not get ready"; cat err.txt 2> /dev/null
  return 1
}
