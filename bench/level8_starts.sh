#!/bin/bash
# Level 8's speed calibration in windowed starts: the frame repeat count n and the frame time of each start
# of bench/level8_pace in a window on an X display of its own (Xvfb). A headless run finds n = 100.
#
#   bench/level8_starts.sh BUILD_DIR [STARTS] [FRAMES]        e.g. bench/level8_starts.sh build 10
set -eu

build=$(realpath "${1:?usage: level8_starts.sh BUILD_DIR [STARTS] [FRAMES]}")
starts=${2:-10}
frames=${3:-120}
xvfb=""
finish() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
}
trap finish EXIT

number=$((90 + RANDOM % 100))
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1920x1440x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done

echo "headless: $(cd "$build/game" && VPC_HEADLESS=1 "$build/bench/level8_pace" 10 2>&1)"
for start in $(seq "$starts"); do
  echo "start $start: $(cd "$build/game" && DISPLAY=":$number" SDL_AUDIODRIVER=dummy "$build/bench/level8_pace" "$frames" 2>&1 | grep '^n=')"
done
