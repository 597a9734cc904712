#!/usr/bin/env bash
# Runs the worked example of docs/scene-format.md as a reader would: the
# first JSON block of the document saved as the file it names (arm.json),
# then the "$ tarvelo run ..." line of the example, whose printed output
# must be what the document shows under it.  So the example cannot drift
# from what tarvelo does.
#
# Usage: worked-example.sh DOC TARVELO
set -u
if [ $# -ne 2 ]; then
  echo "usage: $0 DOC TARVELO" >&2
  exit 2
fi
doc=$1
tarvelo=$2
# The example runs in a folder of its own: a relative tarvelo is made absolute.
case $tarvelo in /*) ;; */*) tarvelo=$PWD/$tarvelo ;; esac

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo-doc.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT

# The example's scene, arm.json: the first ```json block.
awk '/^```json$/ { inside = 1; next } inside && /^```$/ { exit } inside { print }' "$doc" > "$work/arm.json"
# The command and the output the document shows: the block that starts
# with "$ tarvelo run".
awk '/^\$ tarvelo run / { inside = 1; print; next } inside && /^```$/ { exit } inside { print }' "$doc" > "$work/block.txt"
if [ ! -s "$work/arm.json" ] || [ ! -s "$work/block.txt" ]; then
  echo "worked example: no JSON block or no \"\$ tarvelo run\" block in $doc" >&2
  exit 1
fi
read -r -a words < <(head -n 1 "$work/block.txt")
tail -n +2 "$work/block.txt" > "$work/expected.txt"

cd "$work" || exit 2
# words[0] is "$", words[1] "tarvelo": the rest are its arguments.
"$tarvelo" "${words[@]:2}" > output.txt 2>&1 < /dev/null
status=$?
failed=0
if [ $status -ne 0 ]; then
  echo "worked example: tarvelo exited with $status"
  failed=1
fi
if ! diff -u --label "$doc (the example's output)" --label "tarvelo's output" expected.txt output.txt; then
  echo "worked example: the output differs from what the document shows (above)"
  failed=1
fi
exit $failed
