#!/usr/bin/env bash
# `tarvelo tree big.json | head -1`: the hierarchy of a scene much longer
# than a pipe holds, whose reader goes after the first line.  tarvelo must
# end with status 2 and say why, not die by SIGPIPE (141) in silence.
#
# Usage: closed-standard-output.sh TARVELO
set -u
tarvelo=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo-closed.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT

{
  printf '{"items": [{"kind": "object", "name": "Body"}'
  for i in $(seq 20000); do printf ',\n{"kind": "bone", "name": "Bone_%d", "parent": "Body"}' "$i"; done
  printf ']}\n'
} > "$work/big.json"

"$tarvelo" tree "$work/big.json" 2> "$work/err.txt" | head -n 1 > "$work/first.txt"
status=${PIPESTATUS[0]}
failed=0
if [ "$status" != 2 ]; then
  echo "exit status $status, expected 2"
  failed=1
fi
expected="tarvelo: cannot write the standard output; what the command printed there is lost"
if [ "$(cat "$work/err.txt")" != "$expected" ]; then
  echo "standard error: $(cat "$work/err.txt")"
  echo "expected:       $expected"
  failed=1
fi
[ -s "$work/first.txt" ] || { echo "head got no line"; failed=1; }
exit "$failed"
