"""What the benchmarks of whole tarvelo runs share: the 100,000-bone scene
they run on and the measure of one run.

Imported by the bench/*.sh scripts, which put this folder on PYTHONPATH.
"""
import json
import os
import subprocess
import sys
import time

BONES = 100000


def write_tree_scene(out, suffix=""):
    """Writes the JSON scene of BONES bones, a tree of fan-out 4 under the
    object Rig, the first bone selected; each bone's name ends in `suffix`
    (_L for a run that replaces it).  Written a line at a time: a child's
    peak memory counts its parent's at the fork, so the measuring process
    stays small."""
    def name(i):
        return "Bone_%06d%s" % (i, suffix)
    out.write('{\n  "time": 0,\n  "selection": ["%s"],\n  "items": [\n' % name(0))
    out.write('    ' + json.dumps({"kind": "object", "name": "Rig", "pointCount": 8}))
    for i in range(BONES):
        out.write(",\n    " + json.dumps({"kind": "bone", "name": name(i),
                                           "parent": "Rig" if i == 0 else name((i - 1) // 4),
                                           "restPosition": [0, 0.25, 0.5], "channels": {"H": (i % 5) * 10}}))
    out.write("\n  ]\n}\n")


def measure(command, quiet=False):
    """Wall time (seconds) and peak resident memory (bytes) of one run of
    `command`, its standard output (and with `quiet` its standard error) to
    /dev/null; a failed run ends the benchmark."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL if quiet else None)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit("failed: " + " ".join(command))
    return wall, usage.ru_maxrss * 1024
