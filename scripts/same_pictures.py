#!/usr/bin/env python3
"""Checks that two builds of the game draw the same headless pictures of every level.

Usage: scripts/same_pictures.py OLD_BINARY NEW_BINARY [SECONDS...]

Each bot of tests/data/bots (the thirty levels and Practise) is played headless by both
binaries with seed 1, each run with a fresh data folder and the scenes folder of this tree, and
a screenshot is taken at each of the SECONDS (default 2.5, 6 and 9: before the kick, the ball in
flight, a cheer) in a run of its own. The pictures must be equal byte for byte, and so must the
runs' logs. Prints the pictures and logs that differ and exits 1 when any does.
"""
import concurrent.futures
import os
import pathlib
import subprocess
import sys
import tempfile

from same_logs import ROOT, scene_of


def shot(binary, bot, at):
    env = dict(os.environ, FOOTBALL_SCENES_DIR=str(ROOT / "scenes"))
    with tempfile.TemporaryDirectory() as data:
        png = os.path.join(data, "shot.png")
        done = subprocess.run([binary, "--headless", "--scene", scene_of(bot), "--input", str(bot), "--seed", "1",
                               "--duration", str(float(at) + 0.1), "--screenshot", png, "--at", str(at),
                               "--data-dir", data],
                              env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
        picture = pathlib.Path(png).read_bytes() if os.path.exists(png) else b""
    return done.returncode, done.stdout, picture


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    old, new = sys.argv[1], sys.argv[2]
    times = sys.argv[3:] or ["2.5", "6", "9"]
    cases = [(bot, at) for bot in sorted((ROOT / "tests" / "data" / "bots").glob("*.txt")) for at in times]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        olds = [pool.submit(shot, old, bot, at) for bot, at in cases]
        news = [pool.submit(shot, new, bot, at) for bot, at in cases]
    differ = 0
    for (bot, at), a, b in zip(cases, olds, news):
        (rc_a, log_a, png_a), (rc_b, log_b, png_b) = a.result(), b.result()
        what = "%s at %s s" % (scene_of(bot), at)
        if rc_a != 0 or rc_b != 0 or not png_a or not png_b:
            print("%s: a run failed (exit %d and %d) or wrote no picture" % (what, rc_a, rc_b))
            differ += 1
        elif png_a != png_b or log_a != log_b:
            print("%s: the %s differ" % (what, "pictures" if png_a != png_b else "logs"))
            differ += 1
    print("%d of %d pictures the same" % (len(cases) - differ, len(cases)))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
