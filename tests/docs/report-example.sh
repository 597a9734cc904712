#!/usr/bin/env bash
# Runs the example of docs/run-report.md as a reader would: the run of the
# demo rig that the document names, whose JSON report on the standard
# output must be the document's first JSON block.  So the example cannot
# drift from what tarvelo writes.
#
# Usage: report-example.sh DOC TARVELO DEMO_RIG
set -u
if [ $# -ne 3 ]; then
  echo "usage: $0 DOC TARVELO DEMO_RIG" >&2
  exit 2
fi
doc=$1
tarvelo=$2
rig=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo-doc.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT

awk '/^```json$/ { inside = 1; next } inside && /^```$/ { exit } inside { print }' "$doc" > "$work/expected.json"
if [ ! -s "$work/expected.json" ]; then
  echo "report example: no JSON block in $doc" >&2
  exit 1
fi
# The run the document shows, as it names it.
command='--select Arm_L --mode mirror --replace _L --with _R --yes --report -'
if ! grep -q -- "$command" "$doc"; then
  echo "report example: $doc does not name the run \"tarvelo run examples/demo-rig.json $command\"" >&2
  exit 1
fi
read -r -a words <<<"$command"
"$tarvelo" run "$rig" "${words[@]}" > "$work/report.json" 2> "$work/err.txt" < /dev/null
status=$?
if [ $status -ne 0 ]; then
  echo "report example: tarvelo exited with $status:"
  cat "$work/err.txt"
  exit 1
fi
tr -d '\r' < "$work/report.json" > "$work/report.lf"
if ! diff -u --label "$doc (the example's report)" --label "tarvelo's report" "$work/expected.json" "$work/report.lf"; then
  echo "report example: the report differs from what the document shows (above)"
  exit 1
fi
echo "report example: the document's report is the one tarvelo writes"
