#!/usr/bin/env bash
# Same text on both systems: runs the demo with the Linux tarvelo and with
# the Windows tarvelo.exe, and checks that the command logs and the written
# scenes are byte-identical and that the printed output differs at most in
# its line ends (CR LF on the Windows console).
#
# Usage: same-text.sh LINUX-TARVELO WINDOWS-COMMAND...
#   e.g. same-text.sh build/linux/bin/tarvelo build/windows/wine-run build/windows/bin/tarvelo.exe
set -u
if (($# < 2)); then
  echo "usage: $0 LINUX-TARVELO WINDOWS-COMMAND..." >&2
  exit 2
fi
linux=$1
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo-same-text.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2

"$linux" demo --log linux.log -o linux.json >linux.out 2>&1 </dev/null
linux_status=$?
"$@" demo --log windows.log -o windows.json >windows.out.crlf 2>&1 </dev/null
windows_status=$?
tr -d '\r' <windows.out.crlf >windows.out

failed=0
if ((linux_status != 0 || windows_status != 0)); then
  echo "demo exit status: Linux $linux_status, Windows $windows_status (both must be 0)"
  failed=1
fi
for file in log json out; do
  if ! diff -u --label "Linux demo .$file" --label "Windows demo .$file" "linux.$file" "windows.$file"; then
    echo "the demo's .$file differs between Linux and Windows (above)"
    failed=1
  fi
done
((failed == 0)) || exit 1
echo "same text on both: $(wc -l <linux.log) command lines, $(wc -c <linux.json) bytes of scene"
