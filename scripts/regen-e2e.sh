#!/usr/bin/env bash
# Rewrites the expected command logs (and expected outputs and scenes) of every
# end-to-end case in tests/e2e from what the current Linux build gives, so
# that a deliberate change of what the plug-in sends can be reviewed as a
# diff before it is committed:
#
#   scripts/regen-e2e.sh [BUILD_DIR]    # default build/linux
#   git diff tests/e2e                  # review every changed line
#
# Build tarvelo and the plug-in first (cmake --build BUILD_DIR).  Expected
# exit statuses are never rewritten: a case whose status changed is named
# and makes the script fail.
set -uo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build/linux}
tarvelo=$build_dir/bin/tarvelo
if [ ! -x "$tarvelo" ]; then
  echo "$0: no $tarvelo; build it first (cmake --build $build_dir)" >&2
  exit 2
fi

failed=0
for case_dir in tests/e2e/*/; do
  [ -f "$case_dir/args" ] || continue
  bash tests/e2e/run-case.sh --update "$case_dir" "$tarvelo"
  status=$?
  # 77: the case's setup cannot run here (device nodes need root); skipped.
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || failed=1
done
exit "$failed"
