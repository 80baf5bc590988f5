#!/usr/bin/env bash
# Builds the game and starts it from its game directory; with --test, builds everything and runs every test.
# Missing Debian packages are installed first. QUIMBO_WERROR=ON makes every compiler warning an error (CI sets it).
set -euo pipefail
cd "$(dirname "$0")"
build=${QUIMBO_BUILD:-build}

# Builds quietly: one line of progress while anything is built, and the whole log only when the build fails.
build_showing_progress() {
  local log="$build/build.log" line status=0 shown=0
  cmake --build "$build" -j "$(nproc)" "$@" >"$log" 2>&1 &
  local builder=$!
  # Progress from the build's own [ NN%] lines, on one line of the terminal.
  while kill -0 "$builder" 2>/dev/null; do
    line=$(grep -o '^\[ *[0-9]*%\]' "$log" 2>/dev/null | tail -n 1 || true)
    if [[ -n "$line" ]]; then
      printf '\rBuilding the game %s' "$line" >&2
      shown=1
    fi
    sleep 0.5
  done
  wait "$builder" || status=$?
  [[ $shown -eq 1 ]] && printf '\r\033[K' >&2
  if [[ $status -ne 0 ]]; then
    cat "$log" >&2
    exit "$status"
  fi
}

tools/install-packages.sh
werror=${QUIMBO_WERROR:-OFF}
if [[ ! -f "$build/CMakeCache.txt" ]] || ! grep -qx "QUIMBO_WERROR:BOOL=$werror" "$build/CMakeCache.txt"; then
  echo "Setting up the build in $build/ ..." >&2
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIMBO_WERROR="$werror" >/dev/null
fi

if [[ "${1:-}" == "--test" ]]; then
  shift
  cmake --build "$build" -j "$(nproc)"
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
else
  build_showing_progress --target game
  cd "$build/game"
  exec ./quimbo "$@"
fi
