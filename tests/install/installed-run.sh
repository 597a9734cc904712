#!/usr/bin/env bash
# The installed tarvelo: `cmake --install` into a fresh prefix puts tarvelo
# in PREFIX/bin and the plug-in in PREFIX/lib/tarvelo, where the installed
# tarvelo finds it; its demo then sends the command lines that the build
# tree's sends.  Without the plug-in it names the places it looked in and
# --plugin.
#
# Usage: installed-run.sh CMAKE BUILD_DIR BUILT_TARVELO
set -u
if (($# != 3)); then
  echo "usage: $0 CMAKE BUILD_DIR BUILT_TARVELO" >&2
  exit 2
fi
cmake=$1 build_dir=$2 built=$3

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
expected=$'./bin/tarvelo\n./lib/tarvelo/VX_Tarvelo.so'
[[ $installed == "$expected" ]] || fail "installed files:"$'\n'"$installed"$'\n'"expected:"$'\n'"$expected"

cd "$work" || exit 2
"$built" demo --log built.log >/dev/null 2>&1 </dev/null
"$prefix/bin/tarvelo" demo --log installed.log >installed.txt 2>&1 </dev/null
status=$?
((status == 0)) || fail "the installed tarvelo's demo ended with status $status: $(cat installed.txt)"
[[ -s installed.log ]] || fail "the installed tarvelo's demo sent no command line"
cmp -s built.log installed.log || fail "the installed tarvelo's demo sent other command lines than the built one's"

rm "$prefix/lib/tarvelo/VX_Tarvelo.so"
"$prefix/bin/tarvelo" demo >/dev/null 2>missing.txt </dev/null
status=$?
((status == 1)) || fail "without its plug-in the installed tarvelo ended with status $status, expected 1"
expected_error="tarvelo: plug-in library not found: $prefix/bin/VX_Tarvelo.so
tarvelo: looked for the plug-in library at $prefix/bin/VX_Tarvelo.so and $prefix/lib/tarvelo/VX_Tarvelo.so; name it with --plugin PATH"
[[ $(cat missing.txt) == "$expected_error" ]] || fail "without its plug-in it said:"$'\n'"$(cat missing.txt)"$'\n'"expected:"$'\n'"$expected_error"

((failed == 0)) || exit 1
echo "installed in a fresh prefix: tarvelo found its plug-in and sent $(wc -l <installed.log) command lines"
