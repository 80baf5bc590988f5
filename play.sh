#!/usr/bin/env bash
# Builds the game and starts it from its game directory; with --test, builds everything and runs every test.
# Missing Debian packages are installed first. QUIMBO_WERROR=ON makes every compiler warning an error (CI sets it).
set -euo pipefail
cd "$(dirname "$0")"
build=${QUIMBO_BUILD:-build}

# Builds quietly: one line of progress while anything is built, and the whole log only when the build fails.
build_showing_progress() {
  local log="$build/build.log" status=0
  cmake --build "$build" -j "$(nproc)" "$@" 2>&1 | tee "$log" | show_progress || status=$?
  if [[ $status -ne 0 ]]; then
    cat "$log" >&2
    exit "$status"
  fi
}

# Turns the build's "[done/all]" (Ninja) or "[ NN%]" (Make) lines into one line of the terminal.
show_progress() {
  local line shown=0 percent
  while IFS= read -r line; do
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      percent=$((100 * BASH_REMATCH[1] / BASH_REMATCH[2]))
    elif [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent=${BASH_REMATCH[1]}
    else
      continue
    fi
    printf '\rBuilding the game: %3d %%' "$percent" >&2
    shown=1
  done
  [[ $shown -eq 0 ]] || printf '\r\033[K' >&2
}

tools/install-packages.sh
werror=${QUIMBO_WERROR:-OFF}
if [[ ! -f "$build/CMakeCache.txt" ]] || ! grep -qx "QUIMBO_WERROR:BOOL=$werror" "$build/CMakeCache.txt"; then
  echo "Setting up the build in $build/ ..." >&2
  generator=()
  [[ -f "$build/CMakeCache.txt" ]] || generator=(-G Ninja)
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIMBO_WERROR="$werror" >/dev/null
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
