#!/usr/bin/env bash
# Runs one end-to-end case: the tarvelo command, which loads the real
# plug-in library, on the case's scene with the case's arguments.  Passes
# when the command log and the exit status are the expected ones; prints a
# diff and the command's output otherwise.
#
# Usage: run-case.sh [--update] CASE_DIR COMMAND [ARG...]
#   --update  instead of comparing, write what the command gave back into
#             the case: expected.log, and expected-output and
#             expected-scene.json where the case has them
#             (scripts/regen-e2e.sh runs every case this way);
#             the exit status is only compared, never rewritten
#   CASE_DIR  a folder with args (one argument per line; an empty line is an
#             empty argument), expected.log (the command lines the plug-in
#             must send) and expected-status (the exit status), and any
#             files the arguments name, such as scene.json; optionally
#             expected-output, the whole output of the command (standard
#             output and error), compared with Windows' CR LF taken as LF
#             Two more optional files: setup, a bash script run in the
#             scratch folder before the command (to make what a case cannot
#             hold as files, such as FIFOs, links and devices; exit status
#             77 skips the case), and check, a bash script run there after
#             it, whose failure fails the case (to look at what the command
#             left behind).  A case that holds a file linux-only runs only
#             in the Linux build (see CMakeLists.txt).
#             expected-scene.json, also optional: the scene as the run must
#             leave it; the command then gets -o scene-out.json as well, and
#             what it wrote is compared with this file (CR LF taken as LF),
#             so that the clones' keys and settings and the copies of
#             linked items are checked, not only the lines that made them.
#             --update rewrites it like expected.log.
#             expected-picture.svg, also optional: the picture that the
#             arguments write to picture.svg (tarvelo draw -o, --svg),
#             compared with this file (CR LF taken as LF) and rendered
#             with rsvg-convert, which must take it.  --update rewrites it
#             like expected.log.
#             expected-report.json, also optional: the JSON report the run
#             must write; the command then gets --report report-out.json as
#             well, and what it wrote is compared with this file (CR LF
#             taken as LF).  --update rewrites it like expected.log.
#             In expected-output, @SOURCE@ stands for the source tree's
#             folder, which a build tree's help names.
#   COMMAND   how to start tarvelo, e.g. build/bin/tarvelo, or
#             wine build-windows/bin/tarvelo.exe
# The command runs in a scratch copy of the case folder, so relative paths
# in args name the case's files, and with --log command.log appended
# (except for `tree` and `draw`, which take no log and so send nothing).
set -u

update=0
if [ "${1:-}" = --update ]; then
  update=1
  shift
fi
if [ $# -lt 2 ]; then
  echo "usage: $0 [--update] CASE_DIR COMMAND [ARG...]" >&2
  exit 2
fi
case_dir=$(cd "$1" && pwd) || exit 2
shift
name=$(basename "$case_dir")
source_tree=$(cd "$case_dir/../../.." && pwd) || exit 2

for file in args expected.log expected-status; do
  if [ ! -f "$case_dir/$file" ]; then
    echo "$name: the case has no $file" >&2
    exit 2
  fi
done

# The command runs elsewhere: a relative path in it is made absolute.
command=()
for word in "$@"; do
  if [ "${word#/}" = "$word" ] && [ -e "$word" ]; then word=$PWD/$word; fi
  command+=("$word")
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo-e2e.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
cp -R "$case_dir"/. "$work"/
cd "$work" || exit 2

if [ -f "$case_dir/setup" ]; then
  bash "$case_dir/setup" > setup.txt 2>&1
  setup_status=$?
  if [ "$setup_status" -eq 77 ]; then
    echo "$name: skipped: $(cat setup.txt)"
    exit 77
  elif [ "$setup_status" -ne 0 ]; then
    echo "$name: its setup failed (status $setup_status):"
    cat setup.txt
    exit 1
  fi
fi

# The output with Windows' CR LF taken as LF and the source tree's folder
# as @SOURCE@.
output_text() {
  local text
  text=$(tr -d '\r' < output.txt; echo .)
  text=${text%.}
  printf '%s' "${text//"$source_tree"/@SOURCE@}"
}

mapfile -t args < "$case_dir/args"
log_args=(--log command.log)
case "${args[0]:-}" in tree | draw) log_args=() ;; esac
[ -f "$case_dir/expected-scene.json" ] && log_args+=(-o scene-out.json)
[ -f "$case_dir/expected-report.json" ] && log_args+=(--report report-out.json)
"${command[@]}" "${args[@]}" "${log_args[@]}" > output.txt 2>&1 < /dev/null
status=$?

# A run that never reached the plug-in writes no log: that is an empty one.
[ -f command.log ] || : > command.log
# A scene is written only by a run that went through; a missing one is an
# empty text, which no expected scene is.
if [ -f "$case_dir/expected-scene.json" ]; then
  if [ -f scene-out.json ]; then tr -d '\r' < scene-out.json > scene-out.lf; else : > scene-out.lf; fi
fi
if [ -f "$case_dir/expected-picture.svg" ]; then
  if [ -f picture.svg ]; then tr -d '\r' < picture.svg > picture.lf; else : > picture.lf; fi
fi
# Likewise the report.
if [ -f "$case_dir/expected-report.json" ]; then
  if [ -f report-out.json ]; then tr -d '\r' < report-out.json > report-out.lf; else : > report-out.lf; fi
fi
expected_status=$(tr -d ' \r\n' < "$case_dir/expected-status")

if [ "$update" -eq 1 ]; then
  cp command.log "$case_dir/expected.log"
  [ -f "$case_dir/expected-output" ] && output_text > "$case_dir/expected-output"
  [ -f "$case_dir/expected-scene.json" ] && cp scene-out.lf "$case_dir/expected-scene.json"
  [ -f "$case_dir/expected-picture.svg" ] && cp picture.lf "$case_dir/expected-picture.svg"
  [ -f "$case_dir/expected-report.json" ] && cp report-out.lf "$case_dir/expected-report.json"
  if [ "$status" != "$expected_status" ]; then
    echo "$name: exit status $status, expected $expected_status (expected-status left as it is)"
    exit 1
  fi
  echo "$name: updated (status $status, $(wc -l < command.log) command lines)"
  exit 0
fi

failed=0
if ! diff -u --label "$name/expected.log" --label "$name/command.log" "$case_dir/expected.log" command.log; then
  echo "$name: the command log differs from expected.log (above)"
  failed=1
fi
if [ -f "$case_dir/expected-output" ]; then
  output_text > output.lf
  if ! diff -u --label "$name/expected-output" --label "$name/output" "$case_dir/expected-output" output.lf; then
    echo "$name: the output differs from expected-output (above)"
    failed=1
  fi
fi
if [ -f "$case_dir/expected-scene.json" ] &&
   ! diff -u --label "$name/expected-scene.json" --label "$name/scene-out.json" "$case_dir/expected-scene.json" scene-out.lf; then
  echo "$name: the scene the run wrote differs from expected-scene.json (above)"
  failed=1
fi
if [ -f "$case_dir/expected-picture.svg" ]; then
  if ! diff -u --label "$name/expected-picture.svg" --label "$name/picture.svg" "$case_dir/expected-picture.svg" picture.lf; then
    echo "$name: the picture differs from expected-picture.svg (above)"
    failed=1
  fi
  if ! rsvg-convert --format=png --output=picture.png picture.lf 2> rsvg.txt || [ ! -s picture.png ]; then
    echo "$name: rsvg-convert refused the picture: $(cat rsvg.txt)"
    failed=1
  fi
fi
if [ -f "$case_dir/expected-report.json" ] &&
   ! diff -u --label "$name/expected-report.json" --label "$name/report-out.json" "$case_dir/expected-report.json" report-out.lf; then
  echo "$name: the report the run wrote differs from expected-report.json (above)"
  failed=1
fi
if [ "$status" != "$expected_status" ]; then
  echo "$name: exit status $status, expected $expected_status"
  failed=1
fi
if [ -f "$case_dir/check" ] && ! bash "$case_dir/check"; then
  echo "$name: its check failed (above)"
  failed=1
fi
if [ "$failed" -ne 0 ]; then
  echo "--- output of: ${command[*]} ${args[*]} ${log_args[*]}"
  cat output.txt
  exit 1
fi
echo "$name: passed (status $status, $(wc -l < command.log) command lines)"
