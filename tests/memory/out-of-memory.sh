#!/usr/bin/env bash
# tarvelo out of memory: run with its address space bounded (ulimit -v,
# the child's RLIMIT_AS), a scene that needs more than the bound is refused
# with exit status 1 and "tarvelo: out of memory", never an abort; a faulty
# file of millions of values is refused at its first fault, before it
# costs memory.  Usage: out-of-memory.sh TARVELO
set -uo pipefail
tarvelo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME STATUS STDERR -- COMMAND...: runs COMMAND bounded to 200 MB.
expect() {
  local name=$1 status=$2 message=$3
  shift 4
  (ulimit -v 200000 && exec "$@") >"$work/out" 2>"$work/err"
  local got=$?
  if [[ $got != "$status" || $(cat "$work/err") != "$message" ]]; then
    echo "FAIL $name: status $got (expected $status), standard error:"
    cat "$work/err"
    echo "expected: $message"
    failures=$((failures + 1))
  fi
}

# 400,000 items: far more than 200 MB once read into a scene.
awk 'BEGIN { printf "{\"items\": ["; for (i = 0; i < 400000; i++) printf "%s{\"kind\": \"object\", \"name\": \"O%d\"}", (i ? ", " : ""), i; print "]}" }' \
  >"$work/large.json"
expect tree 1 "tarvelo: out of memory" -- "$tarvelo" tree "$work/large.json"
expect run 1 "tarvelo: out of memory" -- "$tarvelo" run "$work/large.json" --select O1 --yes

# One text of 250 MB: the JSON parser's own room for it runs out first.
{ printf '{"items": [], "weightMaps": ["'; head -c 250000000 /dev/zero | tr '\0' 'x'; printf '"]}'; } >"$work/long-text.json"
expect long-text 1 "tarvelo: out of memory" -- "$tarvelo" tree "$work/long-text.json"
rm -f "$work/long-text.json"

# Five million numbers where names belong: refused at the first.
awk 'BEGIN { printf "{\"items\": [], \"selection\": [0"; for (i = 1; i < 5000000; i++) printf ",0"; print "]}" }' \
  >"$work/zeros.json"
expect zeros 2 "tarvelo: $work/zeros.json: selection[0]: expected the name of an item, got 0" -- \
  "$tarvelo" tree "$work/zeros.json"

exit $((failures > 0))
