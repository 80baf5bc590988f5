#!/usr/bin/env bash
# Builds the game and starts it from its game directory; with --test, builds it and runs every test.
# Missing Debian packages are installed first. QUIMBO_WERROR=ON makes every compiler warning an error (CI sets it).
set -euo pipefail
cd "$(dirname "$0")"
build=${QUIMBO_BUILD:-build}

tools/install-packages.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIMBO_WERROR="${QUIMBO_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "$(nproc)"

if [[ "${1:-}" == "--test" ]]; then
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
else
  cd "$build/game"
  exec ./quimbo "$@"
fi
