#!/usr/bin/env bash
# A scene file's blanks cost no memory: `tarvelo tree` of a small scene
# with nearly 1 GiB of blanks in it (the most a scene file may hold) peaks
# at most 16 MB above the same scene without them, read from a file and
# from a pipe.  Peak resident memory as GNU time gives it.
# Usage: blank-scene.sh TARVELO
set -uo pipefail
tarvelo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
allowance_kb=$((16 * 1024))

head='{"items": ['
tail='{"kind": "object", "name": "Rig"}, {"kind": "bone", "name": "Bone", "parent": "Rig"}], "time": 0}'
blanks=$(((1 << 30) - ${#head} - ${#tail}))
printf '%s%s\n' "$head" "$tail" >"$work/plain.json"
{ printf '%s' "$head"; head -c "$blanks" /dev/zero | tr '\0' ' '; printf '%s' "$tail"; } >"$work/blank.json"

# Peak resident memory in kB of tarvelo tree reading standard input
# (given as /dev/stdin) or a file; its output must be the plain scene's.
peak() {
  /usr/bin/time -f %M -o "$work/peak" "$tarvelo" tree "$1" >"$work/out" 2>"$work/err" <"${2:-/dev/null}" || {
    echo "FAIL: tarvelo tree $1 failed:" >&2
    cat "$work/err" >&2
    return 1
  }
  if ! cmp -s "$work/out" "$work/expected"; then
    echo "FAIL: tarvelo tree $1 printed another tree" >&2
    return 1
  fi
  tail -n 1 "$work/peak"
}
"$tarvelo" tree "$work/plain.json" >"$work/expected"

for way in file pipe; do
  if [[ $way == file ]]; then
    plain=$(peak "$work/plain.json") && blank=$(peak "$work/blank.json")
  else
    plain=$(peak /dev/stdin "$work/plain.json") &&
      blank=$(cat "$work/blank.json" | peak /dev/stdin /dev/stdin)
  fi || { failures=$((failures + 1)); continue; }
  echo "$way: $plain kB without the blanks, $blank kB with them"
  if ((blank > plain + allowance_kb)); then
    echo "FAIL $way: $((blank - plain)) kB more with the blanks (at most $allowance_kb)"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
