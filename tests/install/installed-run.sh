#!/usr/bin/env bash
# The installed tarvelo: `cmake --install` into a fresh prefix puts tarvelo
# in PREFIX/bin, the plug-in in PREFIX/lib/tarvelo, where the installed
# tarvelo finds it, and the documents and the example rig in
# PREFIX/share/doc/tarvelo, where its help points (the build tree's names
# the source tree's docs/ and examples/); its demo then sends the command
# lines that the build tree's sends.  Without the plug-in it names the places it looked in and --plugin.
#
# Usage: installed-run.sh CMAKE BUILD_DIR BUILT_TARVELO
set -u
if (($# != 3)); then
  echo "usage: $0 CMAKE BUILD_DIR BUILT_TARVELO" >&2
  exit 2
fi
cmake=$1 build_dir=$2 built=$3
source_tree=$(cd "$(dirname "$0")/../.." && pwd) || exit 2

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo-install.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

failed=0
fail() {
  echo "$*"
  failed=1
}

"$cmake" --install "$build_dir" --prefix "$prefix" >"$work/install.txt" 2>&1 || { cat "$work/install.txt"; exit 1; }
installed=$(cd "$prefix" && find . -type f | sort)
# Every file of docs/, and the example rig, beside them.
expected=$({
  printf '%s\n' ./bin/tarvelo ./lib/tarvelo/VX_Tarvelo.so ./share/doc/tarvelo/demo-rig.json
  (cd "$source_tree/docs" && find . -type f | sed 's|^\./|./share/doc/tarvelo/|')
} | sort)
[[ $installed == "$expected" ]] || fail "installed files:"$'\n'"$installed"$'\n'"expected:"$'\n'"$expected"

cd "$work" || exit 2
"$built" demo --log built.log >/dev/null 2>&1 </dev/null
"$prefix/bin/tarvelo" demo --log installed.log >installed.txt 2>&1 </dev/null
status=$?
((status == 0)) || fail "the installed tarvelo's demo ended with status $status: $(cat installed.txt)"
[[ -s installed.log ]] || fail "the installed tarvelo's demo sent no command line"
cmp -s built.log installed.log || fail "the installed tarvelo's demo sent other command lines than the built one's"

docs=$prefix/share/doc/tarvelo
for file in "$source_tree"/docs/*; do
  cmp -s "$file" "$docs/${file##*/}" || fail "the installed ${file##*/} is not docs/${file##*/}"
done
cmp -s "$source_tree/examples/demo-rig.json" "$docs/demo-rig.json" || fail "the installed demo-rig.json is not examples/demo-rig.json"

# The last line of each help names where the documents are.
places() {
  echo "The documents are in $1: tarvelo.md, the command in full; scene-format.md, the scene file format; run-report.md, the report of a run. An example rig: $2."
}
help_places=$("$prefix/bin/tarvelo" --help | tail -n 1)
[[ $help_places == "$(places "$docs" "$docs/demo-rig.json")" ]] || fail "the installed tarvelo's help ends: $help_places"
help_places=$("$built" --help | tail -n 1)
[[ $help_places == "$(places "$source_tree/docs" "$source_tree/examples/demo-rig.json")" ]] ||
  fail "the built tarvelo's help ends: $help_places"
help_scene=$("$prefix/bin/tarvelo" run --help | grep -F 'SCENE TEXT')
[[ $help_scene == *"(JSON or a Layout scene, see $docs/scene-format.md)" ]] || fail "the installed tarvelo's run help says: $help_scene"

rm "$prefix/lib/tarvelo/VX_Tarvelo.so"
"$prefix/bin/tarvelo" demo >/dev/null 2>missing.txt </dev/null
status=$?
((status == 1)) || fail "without its plug-in the installed tarvelo ended with status $status, expected 1"
expected_error="tarvelo: plug-in library not found: $prefix/bin/VX_Tarvelo.so
tarvelo: looked for the plug-in library at $prefix/bin/VX_Tarvelo.so and $prefix/lib/tarvelo/VX_Tarvelo.so; name it with --plugin PATH"
[[ $(cat missing.txt) == "$expected_error" ]] || fail "without its plug-in it said:"$'\n'"$(cat missing.txt)"$'\n'"expected:"$'\n'"$expected_error"

((failed == 0)) || exit 1
echo "installed in a fresh prefix: tarvelo found its plug-in and sent $(wc -l <installed.log) command lines"
