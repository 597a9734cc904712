#!/usr/bin/env bash
# Builds Tarvelo for Linux (build/linux) and runs its demo: the plug-in
# mirrors the arm of a built-in rig, printing every command line it sends and
# the hierarchy before and after, and draws the rig after the run in
# build/demo-rig.svg.  Arguments are passed on to `tarvelo demo` (for example
# --log FILE, -o FILE, or --svg FILE for the picture).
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
picture=(--svg build/demo-rig.svg)
for argument in "$@"; do
  [[ $argument == --svg || $argument == --svg=* ]] && picture=()
done
status=0
"$build/bin/tarvelo" demo "${picture[@]}" "$@" || status=$?
if ((status == 0 && ${#picture[@]} > 0)); then
  echo
  echo "The rig after the run, drawn from the front and the side: build/demo-rig.svg"
fi
exit "$status"
