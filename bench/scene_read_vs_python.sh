#!/usr/bin/env bash
# Reading a scene file: `tarvelo tree` of a scene of 100,000 bones (about
# 12 MB, a tree of fan-out 4 under one object) beside Python's json.load of
# the same file.  Each is run RUNS times (default 5), alternately; the
# figures are the best wall time and the largest peak resident memory,
# and their ratios, tarvelo's to Python's.  The goal: at most half the time
# and at most 1.5 times the memory.
#
# Usage: bench/scene_read_vs_python.sh [TARVELO]   (default: the release
# build's, build/release/bin/tarvelo; see bench/README.md)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tarvelo=${1:-$root/build/release/bin/tarvelo}
[[ -x $tarvelo ]] || { echo "no tarvelo at $tarvelo (build it first)" >&2; exit 2; }
export PYTHONPATH=$root/bench${PYTHONPATH:+:$PYTHONPATH} PYTHONDONTWRITEBYTECODE=1
exec python3 - "$tarvelo" "${RUNS:-5}" <<'PYTHON'
import os, sys, tempfile
from whole_program import BONES as bones, measure, write_tree_scene as write_scene

tarvelo, runs = sys.argv[1], int(sys.argv[2])

with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "scene-100k.json")
    with open(path, "w") as out:
        write_scene(out)
    size = os.path.getsize(path)
    commands = {
        "tarvelo tree": [tarvelo, "tree", path],
        "python3 json.load": [sys.executable, "-c", "import json, sys; json.load(open(sys.argv[1]))", path],
    }
    best = {name: (float("inf"), 0) for name in commands}
    for _ in range(runs):
        for name, command in commands.items():
            wall, memory = measure(command)
            best[name] = (min(best[name][0], wall), max(best[name][1], memory))

print("scene: %d bones, %.1f MB; best wall time and largest peak memory of %d runs" % (bones, size / 1e6, runs))
for name, (wall, memory) in best.items():
    print("  %-18s %6.3f s  %7.1f MB" % (name, wall, memory / 1e6))
(tw, tm), (pw, pm) = best["tarvelo tree"], best["python3 json.load"]
print("  %-18s %6.2f    %7.2f     (goal: at most 0.5 and 1.5)" % ("ratio", tw / pw, tm / pm))
PYTHON
