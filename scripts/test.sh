#!/usr/bin/env bash
# Builds and runs every test of Tarvelo, in three builds under build/:
#
#   windows  the Windows x64 cross build (VX_Tarvelo.dll, tarvelo.exe and the
#            tests), built first so that the Linux builds can check the DLL
#   linux    the Linux build and its tests, among them the descriptor layout
#            test that reads the Windows DLL
#   asan     the same suite under AddressSanitizer and
#            UndefinedBehaviorSanitizer
#
# then fuzzes the scene reader for a minute (tests/fuzz, built with clang),
# and then runs the Windows build's tests under wine, and checks that the
# demo writes the same text on both systems.  Missing Debian
# packages are installed first (scripts/deps.sh).  Ends with the line
# "N passed, M failed"; a build that fails counts as one failed test.  The
# exit status is 0 only when nothing failed.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
build=$root/build
windows_dll=$build/windows/bin/VX_Tarvelo.dll

# Bounds for the wine runs: per test, and for the whole Windows test run.
wine_test_timeout=300
wine_run_timeout=2400

passed=0
failed=0
problems=()

scripts/deps.sh || exit 1
mkdir -p "$build"

# build NAME CMAKE-ARGS...: configures and builds build/NAME; the output goes
# to build/NAME.log and its end is shown when something fails.
build() {
  local name=$1
  shift
  local dir=$build/$name log=$build/$name.log
  echo "== $name: building in build/$name"
  if cmake -S "$root" -B "$dir" "$@" >"$log" 2>&1 && cmake --build "$dir" -j"$jobs" >>"$log" 2>&1; then
    return 0
  fi
  tail -n 80 "$log"
  echo "!! $name: build failed (full output: build/$name.log)"
  failed=$((failed + 1))
  problems+=("$name: build failed")
  return 1
}

# check NAME [COMMAND-PREFIX...] -- CTEST-ARGS...: runs the tests of
# build/NAME and adds up what ctest reports; the output goes to
# build/NAME-tests.log.
check() {
  local name=$1
  shift
  local prefix=()
  while (($# > 0)) && [[ $1 != -- ]]; do
    prefix+=("$1")
    shift
  done
  shift
  local dir=$build/$name log=$build/$name-tests.log
  echo "== $name: testing"
  "${prefix[@]}" ctest --test-dir "$dir" -j"$jobs" --output-on-failure --no-tests=error "$@" >"$log" 2>&1
  local status=$?
  # When something failed, all but the lines of tests that started and
  # passed; else only ctest's closing lines.
  if ((status != 0)); then
    grep -v -E '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$log"
  else
    grep -E '^[0-9]+% tests passed|^Total Test time' "$log"
  fi
  local summary total failures=0
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [[ -n $summary ]]; then
    total=${summary##* out of }
    failures=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$summary")
    passed=$((passed + total - failures))
    failed=$((failed + failures))
    ((failures > 0)) && problems+=("$name: $failures of $total tests failed")
  fi
  if ((status != 0 && failures == 0)); then
    failed=$((failed + 1))
    problems+=("$name: ctest stopped with status $status")
  fi
}

# single NAME COMMAND...: one test that is a command; its status decides.
single() {
  local name=$1
  shift
  echo "== $name"
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    problems+=("$name")
  fi
}

build windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release
windows_built=$?

build linux -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELO_WINDOWS_DLL="$windows_dll"
linux_built=$?
((linux_built == 0)) && check linux -- --timeout 600

# The scene reader under libFuzzer for a bounded time, from the seed corpus
# in tests/fuzz/corpus (its own clang build in build/fuzz).
single "scene reader fuzzing, 60 s" tests/fuzz/run.sh 60

# A sanitizer's report ends the program with status 86, which no test
# expects: a report never passes for an expected exit status such as 1.
sanitizer_exit=exitcode=86
if build asan -DCMAKE_BUILD_TYPE=Debug -DTARVELO_SANITIZE=ON -DTARVELO_WINDOWS_DLL="$windows_dll"; then
  ASAN_OPTIONS=$sanitizer_exit:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=$sanitizer_exit:print_stacktrace=1:halt_on_error=1 \
    check asan -- --timeout 1200
fi

if ((windows_built == 0)); then
  check windows timeout --kill-after=30 "$wine_run_timeout" -- --timeout "$wine_test_timeout"
  if ((linux_built == 0)); then
    single "same text on Linux and Windows" timeout --kill-after=30 "$wine_test_timeout" \
      tests/windows/same-text.sh "$build/linux/bin/tarvelo" "$build/windows/wine-run" "$build/windows/bin/tarvelo.exe"
  fi
  # The prefix's wineserver lingers after the last program; end it now.
  WINEPREFIX=$build/windows/wineprefix wineserver -k 2>/dev/null || true
fi

echo
for problem in "${problems[@]}"; do
  echo "FAILED  $problem"
done
echo "$passed passed, $failed failed"
((failed == 0))
