#!/bin/bash
# The CPU that a game session with its window costs, in the three states that matter: a text screen waiting
# for a key (the read-me), a graphics menu waiting for a key (the game-over menu) and level 8 in play.
# Each runs on an X display of its own (Xvfb) at the default window size; after a few seconds to settle,
# the CPU time of every process of the session (the program, its children and the monitor, all their
# threads) is read from /proc before and after SECONDS seconds.
#
#   bench/session_cpu.sh GAME_DIR [SECONDS]        e.g. bench/session_cpu.sh build/game
#
# Prints one line per state: the session's share of one core, the monitor's (and its memory), the programs',
# and the X server's (which is no part of the session, but does the window's drawing).
# The sound goes to SDL's dummy audio driver unless SDL_AUDIODRIVER says otherwise ("none": no sound device).
set -eu

game=$(realpath "${1:?usage: session_cpu.sh GAME_DIR [SECONDS]}")
seconds=${2:-10}
settle=4
work=$(mktemp -d)
xvfb=""
session=""

finish() {
  if [ -n "$session" ]; then kill "$session" 2>/dev/null || true; wait "$session" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

# The pids of a process and all its descendants.
tree() {
  local pids="$1" all="$1" next
  while [ -n "$pids" ]; do
    next=""
    for pid in $pids; do
      for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do next="$next $child"; done
    done
    pids=$next
    all="$all$next"
  done
  echo "$all"
}

# Nanoseconds of CPU that the given processes' threads have used.
cpu_ns() {
  local total=0 ns
  for pid in "$@"; do
    for stat in /proc/"$pid"/task/*/schedstat; do
      ns=$(cut -d' ' -f1 "$stat" 2>/dev/null) || continue
      total=$((total + ns))
    done
  done
  echo "$total"
}

monitor_of() {
  for pid in $(tree "$1"); do
    if [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = "vpc-monitor" ]; then echo "$pid"; fi
  done
}

percent() { awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%6.2f %%", ns / (s * 1e7) }'; }

measure() {
  local label="$1"
  shift
  local number=$((90 + RANDOM % 100))
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 1920x1440x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done
  rm -rf "$work/game"
  cp -rL "$game" "$work/game"
  (cd "$work/game" && DISPLAY=":$number" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" exec "$@" >/dev/null 2>&1) &
  session=$!
  sleep "$settle"
  local monitor
  monitor=$(monitor_of "$session")
  local pids
  pids=$(tree "$session")
  local all0 mon0 x0 all1 mon1 x1
  all0=$(cpu_ns $pids)
  mon0=$(cpu_ns $monitor)
  x0=$(cpu_ns $xvfb)
  sleep "$seconds"
  pids="$pids $(tree "$session")"
  all1=$(cpu_ns $(echo "$pids" | tr ' ' '\n' | sort -u))
  mon1=$(cpu_ns $monitor)
  x1=$(cpu_ns $xvfb)
  local rss
  rss=$(awk '/VmRSS/ { printf "%d MB", $2 / 1024 }' /proc/"$monitor"/status 2>/dev/null || echo "?")
  printf "%-24s session %s  monitor %s (%s)  programs %s  X server %s\n" "$label" \
    "$(percent $((all1 - all0)))" "$(percent $((mon1 - mon0)))" "$rss" \
    "$(percent $((all1 - all0 - mon1 + mon0)))" "$(percent $((x1 - x0)))"
  kill "$session" 2>/dev/null || true
  wait "$session" 2>/dev/null || true
  session=""
  sleep 0.5
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}

measure "a text screen waits" ./readme
measure "a graphics menu waits" ./ende.con
measure "level 8 in play" ./q8.con
