#!/usr/bin/env bash
# Builds Tarvelo for Linux (build/linux) and runs its demo: the plug-in
# mirrors the arm of a built-in rig, printing every command line it sends and
# the hierarchy before and after.  Arguments are passed on to `tarvelo demo`
# (for example --log FILE, -o FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/linux

scripts/deps.sh --linux
mkdir -p build
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build "$build" -j"$(nproc)" --target tarvelo VX_Tarvelo; } >build/linux.log 2>&1; then
  tail -n 60 build/linux.log
  echo "build failed (full output: build/linux.log)" >&2
  exit 1
fi
exec "$build/bin/tarvelo" demo "$@"
