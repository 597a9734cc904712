#!/usr/bin/env bash
# A whole `tarvelo run` of a scene of 100,000 bones (a tree of fan-out 4
# under one object, X Mirror with Replace _L by _R) beside its floor: the
# same process reading the same scene and applying the run's command log
# through the host's command sink, printing the same lines
# (tarvelo_command_floor).  Both print to /dev/null.  Each is run RUNS
# times (default 5), alternately; the figures are the best wall times and
# their ratio, the run's to the floor's.  The goal: at most 1.8.
#
# Usage: bench/run_vs_floor.sh [BUILD_DIR]   (default: build/release; see
# bench/README.md)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
tarvelo=$build/bin/tarvelo
floor=$build/bin/tarvelo_command_floor
for program in "$tarvelo" "$floor"; do
  [[ -x $program ]] || { echo "no $program (build tarvelo and tarvelo_command_floor first)" >&2; exit 2; }
done
export PYTHONPATH=$root/bench${PYTHONPATH:+:$PYTHONPATH} PYTHONDONTWRITEBYTECODE=1
exec python3 - "$tarvelo" "$floor" "${RUNS:-5}" <<'PYTHON'
import os, subprocess, sys, tempfile
from whole_program import BONES as bones, measure, write_tree_scene

tarvelo, floor, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
run_args = ["--mode", "mirror", "--replace", "_L", "--with", "_R"]

def wall(command):
    return measure(command, quiet=True)[0]

with tempfile.TemporaryDirectory() as folder:
    scene = os.path.join(folder, "scene.json")
    log = os.path.join(folder, "run.log")
    with open(scene, "w") as out:
        write_tree_scene(out, "_L")
    subprocess.run([tarvelo, "run", scene, *run_args, "--log", log], stdout=subprocess.DEVNULL, check=True)
    run_best = floor_best = float("inf")
    for _ in range(runs):
        run_best = min(run_best, wall([tarvelo, "run", scene, *run_args]))
        floor_best = min(floor_best, wall([floor, scene, log]))
    with open(log) as lines:
        count = sum(1 for _ in lines)
    print("%d bones, %d command lines" % (bones, count))
    print("tarvelo run    %.3f s" % run_best)
    print("command floor  %.3f s" % floor_best)
    print("ratio          %.2f (goal: at most 1.8)" % (run_best / floor_best))
PYTHON
