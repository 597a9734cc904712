#!/usr/bin/env bash
# Reading and writing a Layout scene: a rig of 100,000 bones spread over 25
# objects (4000 bones each, a tree of fan-out 4 under each; an object holds
# at most 4095), every channel with a key, as a version 5 Layout scene and
# as the same scene in JSON.  Reading is `tarvelo tree` of each file;
# writing is what `-o` adds to a run that clones one bone (the run with the
# output less the run without).  Each is run RUNS times (default 3); the
# figures are the best wall times and the largest peak resident memory.
# The goals: reading the Layout scene takes at most 2x the JSON scene's time
# and at most 3x the Layout file's size in memory; writing it at most the
# same.
#
# Usage: bench/layout_scene_vs_json.sh [TARVELO]   (default: the release
# build's, build/release/bin/tarvelo; see bench/README.md)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tarvelo=${1:-$root/build/release/bin/tarvelo}
[[ -x $tarvelo ]] || { echo "no tarvelo at $tarvelo (build it first)" >&2; exit 2; }
export PYTHONPATH=$root/bench${PYTHONPATH:+:$PYTHONPATH} PYTHONDONTWRITEBYTECODE=1
exec python3 - "$tarvelo" "${RUNS:-3}" <<'PYTHON'
import json, os, sys, tempfile
import whole_program

tarvelo, runs = sys.argv[1], int(sys.argv[2])
objects, per_object = 25, 4000

def bone_name(o, b):
    return "Bone_%02d_%04d" % (o, b)

def envelope(out, value):
    out.write("{ Envelope\n  1\n  Key %s 0 0 0 0 0 0 0 0\n  Behaviors 1 1\n}\n" % value)

def write_lws(out):
    out.write("LWSC\n5\n\nFirstFrame 1\nLastFrame 60\nCurrentFrame 0\nFramesPerSecond 30\n\n")
    for o in range(objects):
        out.write("AddNullObject 1%07x Rig_%02d\nShowObject 6 3\nObjectMotion\nNumChannels 9\n" % (o, o))
        for c in range(9):
            out.write("Channel %d\n" % c)
            envelope(out, 1 if c >= 6 else 0)
        out.write("\n")
        for b in range(per_object):
            parent = "1%07x" % o if b == 0 else "4%03x%04x" % ((b - 1) // 4, o)
            out.write("AddBone 4%03x%04x\nBoneName %s\nShowBone 1 8\nBoneActive 1\n"
                      "BoneRestPosition 0 0.25 0.5\nBoneRestDirection %d 0 0\nBoneRestLength 0.25\n"
                      "BoneStrength 1\nScaleBoneStrength 1\nBoneMotion\nNumChannels 9\n" % (b, o, bone_name(o, b), (b % 5) * 10))
            values = [0, 0.25, 0.5, 0.0174532925 * (b % 5) * 10, 0, 0, 1, 1, 1]
            for c in range(9):
                out.write("Channel %d\n" % c)
                envelope(out, values[c])
            out.write("\nParentItem %s\n" % parent)
        out.write("ShadowOptions 7\n\n")
    out.write("AmbientColor 1 1 1\nAmbientIntensity 0.25\n\nSolidBackdrop 1\n")

def write_json(out):
    out.write('{\n  "time": 0,\n  "items": [\n')
    first = True
    names = ["X", "Y", "Z", "H", "P", "B", "SX", "SY", "SZ"]
    for o in range(objects):
        rig = "Rig_%02d" % o
        out.write(("" if first else ",\n") + "    " + json.dumps({"kind": "object", "name": rig,
                  "channels": {n: {"value": 1 if i >= 6 else 0, "keys": [{"time": 0, "value": 1 if i >= 6 else 0}]} for i, n in enumerate(names)}}))
        first = False
        for b in range(per_object):
            values = [0, 0.25, 0.5, (b % 5) * 10, 0, 0, 1, 1, 1]
            out.write(",\n    " + json.dumps({"kind": "bone", "name": bone_name(o, b), "object": rig,
                      "parent": rig if b == 0 else bone_name(o, (b - 1) // 4), "restPosition": [0, 0.25, 0.5],
                      "restRotation": [(b % 5) * 10, 0, 0], "restLength": 0.25,
                      "channels": {n: {"value": values[i], "keys": [{"time": 0, "value": values[i]}]} for i, n in enumerate(names)}}))
    out.write("\n  ]\n}\n")

def measure(command):
    return whole_program.measure(command, quiet=True)

with tempfile.TemporaryDirectory() as folder:
    files = {"lws": os.path.join(folder, "rig.lws"), "json": os.path.join(folder, "rig.json")}
    with open(files["lws"], "w") as out:
        write_lws(out)
    with open(files["json"], "w") as out:
        write_json(out)
    run = lambda f, extra: [tarvelo, "run", f, "--select", bone_name(0, per_object - 1), "--mode", "clone", "--yes",
                            "--quiet"] + extra
    commands = {}
    for kind, path in files.items():
        commands["read " + kind] = [tarvelo, "tree", path]
        commands["run " + kind] = run(path, [])
        commands["run -o " + kind] = run(path, ["-o", os.path.join(folder, "out." + kind)])
    best = {name: (float("inf"), 0) for name in commands}
    for _ in range(runs):
        for name, command in commands.items():
            wall, memory = measure(command)
            best[name] = (min(best[name][0], wall), max(best[name][1], memory))
    size = {kind: os.path.getsize(path) for kind, path in files.items()}

print("scene: %d bones on %d objects; Layout %.1f MB, JSON %.1f MB; best of %d runs" %
      (objects * per_object, objects, size["lws"] / 1e6, size["json"] / 1e6, runs))
for name, (wall, memory) in best.items():
    print("  %-12s %6.3f s  %7.1f MB" % (name, wall, memory / 1e6))
rw, rm = best["read lws"]
jw, _ = best["read json"]
ww = best["run -o lws"][0] - best["run lws"][0]
jww = best["run -o json"][0] - best["run json"][0]
print("  reading: %.2fx the JSON scene's time, memory %.2fx the Layout file's size (goals: at most 2 and 3)" %
      (rw / jw, rm / size["lws"]))
wm = best["run -o lws"][1] - best["run lws"][1]
print("  writing: %.3f s against JSON's %.3f s, %.2fx; memory -o adds %.1f MB, %.2fx the Layout file's size" %
      (ww, jww, ww / jww if jww > 0 else float("nan"), wm / 1e6, wm / size["lws"]))
PYTHON
