#!/usr/bin/env bash
# Writing a scene file: `tarvelo run` of a scene of 100,000 bones (the
# tree of bench/scene_read_vs_python.sh), its whole branch mirrored, with
# and without `-o`.  Each is run RUNS times (default 5), alternately; the
# figures are the best wall time and the largest peak resident memory, and
# what -o adds to them.  The written file is compared with the same
# document with no blanks at all.  The goals: -o adds at most 30% to the
# time and 20% to the memory, and the file is at most 1.25 times the size
# of the one without blanks.
#
# Usage: bench/scene_write.sh [TARVELO]   (default: the release build's,
# build/release/bin/tarvelo, with VX_Tarvelo beside it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tarvelo=${1:-$root/build/release/bin/tarvelo}
[[ -x $tarvelo ]] || { echo "no tarvelo at $tarvelo (build it first)" >&2; exit 2; }
export PYTHONPATH=$root/bench${PYTHONPATH:+:$PYTHONPATH} PYTHONDONTWRITEBYTECODE=1
exec python3 - "$tarvelo" "${RUNS:-5}" <<'PYTHON'
import json, os, sys, tempfile
from whole_program import BONES as bones, measure, write_tree_scene as write_scene

tarvelo, runs = sys.argv[1], int(sys.argv[2])

with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "scene-100k.json")
    written = os.path.join(folder, "written.json")
    with open(path, "w") as out:
        write_scene(out)
    run = [tarvelo, "run", path, "--yes"]
    commands = {"run": run, "run -o": run + ["-o", written]}
    best = {name: (float("inf"), 0) for name in commands}
    for _ in range(runs):
        for name, command in commands.items():
            wall, memory = measure(command)
            best[name] = (min(best[name][0], wall), max(best[name][1], memory))
    size = os.path.getsize(written)
    with open(written) as text:
        compact = len(json.dumps(json.load(text), ensure_ascii=False, separators=(",", ":")).encode()) + 1

print("scene: %d bones, branch of %d mirrored; best wall time and largest peak memory of %d runs" % (bones, bones, runs))
for name, (wall, memory) in best.items():
    print("  %-8s %6.3f s  %7.1f MB" % (name, wall, memory / 1e6))
(rw, rm), (ow, om) = best["run"], best["run -o"]
print("  -o adds  %5.0f%%      %5.0f%%      (goal: at most 30%% and 20%%)" % (100 * (ow / rw - 1), 100 * (om / rm - 1)))
print("  file     %.1f MB, %.2f times the %.1f MB without blanks (goal: at most 1.25)" % (size / 1e6, size / compact, compact / 1e6))
PYTHON
