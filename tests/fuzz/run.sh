#!/usr/bin/env bash
# Builds the scene reader's fuzz target with clang-14 in build/fuzz and
# fuzzes it for SECONDS (default 60) from the seed corpus in
# tests/fuzz/corpus, with a dictionary of the file's words made from its
# field tables.  Inputs that reach new code are kept in
# build/fuzz/corpus, never in the repository; a crash is written to
# build/fuzz/crash-* and ends the run with a non-zero status.  Turn a crash
# into a case of tests/unit/scenefile_errors_test.cpp (or the round trip
# tests) and, once fixed, add the input to the seed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
build=$root/build/fuzz
mkdir -p "$root/build"

cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  >"$build.log" 2>&1 && cmake --build "$build" -j"$(nproc)" >>"$build.log" 2>&1 || {
  tail -n 40 "$build.log"
  echo "fuzz target: build failed (full output: build/fuzz.log)"
  exit 1
}
mkdir -p "$build/corpus"
"$build/scene_fuzz_dictionary" >"$build/scene.dict"
# -timeout: an input that takes this long to read is a finding too (the
# reader is linear); -rss_limit_mb: so is one that takes this much memory.
"$build/scene_reader_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -dict="$build/scene.dict" -artifact_prefix="$build/" "$build/corpus" "$root/tests/fuzz/corpus" 2>"$build/fuzz-run.log" || {
  tail -n 60 "$build/fuzz-run.log"
  exit 1
}
tail -n 12 "$build/fuzz-run.log"
