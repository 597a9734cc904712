#!/usr/bin/env bash
# Ctrl-C during a run of tarvelo.exe: wine hands a SIGINT to the process
# on as the console's CTRL_C_EVENT.  Whatever the moment, from the first
# command line to the writing of the scene, tarvelo.exe ends with status
# 130 (or 0 when the run was over first), and leaves the scene whole or not
# at all, with no new file beside it.  The Windows default (no handler)
# would end it with 0xC000013A instead.
#
# Usage: console-interrupt.sh WINDOWS-COMMAND...
#   e.g. console-interrupt.sh build/windows/wine-run build/windows/bin/tarvelo.exe
set -u
if (($# < 1)); then
  echo "usage: $0 WINDOWS-COMMAND..." >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo-console-interrupt.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2

# A branch of bones large enough that the run and its output take a while:
# chains of 100 below Arm_L.
bones=20000
{
  printf '{"selection": ["Arm_L"], "items": [\n{"kind": "object", "name": "Body", "pointCount": 500},\n'
  printf '{"kind": "bone", "name": "Arm_L", "parent": "Body"}'
  parent=Arm_L
  for ((i = 0; i < bones; ++i)); do
    ((i % 100 == 0)) && parent=Arm_L
    printf ',\n{"kind": "bone", "name": "B%d_L", "parent": "%s"}' "$i" "$parent"
    parent=B${i}_L
  done
  printf '\n]}\n'
} >rig.json
arguments=(run rig.json --mode mirror --replace _L --with _R -o out.json)

"$@" "${arguments[@]}" >whole.out 2>&1 </dev/null
if (($? != 0)); then
  echo "the uninterrupted run failed:"
  tail -5 whole.out
  exit 1
fi
mv out.json whole.json

failed=0
interrupted=0
# Ctrl-C once the run has printed this many lines (the plug-in is running,
# so tarvelo.exe's handler is in place): early, halfway, near the end.
lines_in_all=$(wc -l <whole.out)
for lines in 1 20000 50000 80000 $((lines_in_all - 20)) $lines_in_all; do
  rm -f out.json
  "$@" "${arguments[@]}" >run.out 2>&1 </dev/null &
  pid=$!
  while kill -0 "$pid" 2>/dev/null && (($(wc -l <run.out) < lines)); do sleep 0.01; done
  kill -INT "$pid" 2>/dev/null
  wait "$pid"
  status=$?
  leftover=$(ls | grep -v -x -e rig.json -e whole.out -e whole.json -e run.out -e out.json)
  if ((status == 130)); then
    interrupted=$((interrupted + 1))
  elif ((status != 0)); then
    echo "Ctrl-C after $lines lines: exit status $status, expected 130 (or 0 when the run was over)"
    failed=1
  fi
  if [[ -n $leftover ]]; then
    echo "Ctrl-C after $lines lines left: $leftover"
    failed=1
  fi
  if [[ -e out.json ]] && ! cmp -s out.json whole.json; then
    echo "Ctrl-C after $lines lines left out.json cut short ($(wc -c <out.json) of $(wc -c <whole.json) bytes)"
    failed=1
  fi
done
if ((interrupted == 0)); then
  echo "no run was cut: every one was over before Ctrl-C"
  failed=1
fi
exit "$failed"
