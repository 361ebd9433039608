#!/usr/bin/env python3
"""Checks that two builds of the game write the same log for every level played by its bot.

Usage: scripts/same_logs.py OLD_BINARY NEW_BINARY [SECONDS] [--stores]

Each bot of tests/data/bots (the thirty levels and Practise) is run headless by both binaries
with seed 1 for SECONDS (default 60) of play, each run with a fresh data folder and the scenes
folder of this tree; the two logs (stdout) must be equal byte for byte. Prints the scenes whose
logs differ with the first differing line, and exits 1 when any does.

With --stores, the stores the runs leave (--dump-prefs) must be equal instead: a change that
lets the play take another course (contacts found in another order) must still leave every
level won, or not, with the same points, stars and coins. Logs that differ are still listed;
stores that differ are listed with their differing keys, and only they make the exit 1.
"""
import concurrent.futures
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent


def scene_of(bot):
    name = bot.stem
    return "Practise" if name == "practise" else "Level %d" % int(name.split("_")[1])


def run(binary, bot, seconds):
    env = dict(os.environ, FOOTBALL_SCENES_DIR=str(ROOT / "scenes"))
    with tempfile.TemporaryDirectory() as data:
        prefs = os.path.join(data, "store.txt")
        done = subprocess.run([binary, "--headless", "--scene", scene_of(bot), "--input", str(bot), "--seed", "1",
                               "--duration", str(seconds), "--data-dir", data, "--dump-prefs", prefs],
                              env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
        store = pathlib.Path(prefs).read_text() if os.path.exists(prefs) else ""
    return done.returncode, done.stdout, store


def store_difference(a, b):
    """The keys whose values differ between two store dumps, as "key=old/new"."""
    x = dict(line.split("=", 1) for line in a.splitlines() if "=" in line)
    y = dict(line.split("=", 1) for line in b.splitlines() if "=" in line)
    return ["%s=%s/%s" % (k, x.get(k, "-"), y.get(k, "-")) for k in sorted(set(x) | set(y)) if x.get(k) != y.get(k)]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    stores = "--stores" in sys.argv
    args = [a for a in sys.argv[1:] if a != "--stores"]
    if len(args) < 2:
        sys.exit(__doc__)
    old, new = args[0], args[1]
    seconds = args[2] if len(args) > 2 else "60"
    bots = sorted((ROOT / "tests" / "data" / "bots").glob("*.txt"))
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        olds = [pool.submit(run, old, bot, seconds) for bot in bots]
        news = [pool.submit(run, new, bot, seconds) for bot in bots]
        differing = different_stores = 0
        for bot, a, b in zip(bots, olds, news):
            (code_a, log_a, store_a), (code_b, log_b, store_b) = a.result(), b.result()
            if code_a != code_b or store_a != store_b:
                different_stores += 1
                print("%s: exit %d / %d, the stores differ: %s" %
                      (scene_of(bot), code_a, code_b, " ".join(store_difference(store_a, store_b))))
            if code_a == code_b and log_a == log_b:
                continue
            differing += 1
            lines_a, lines_b = log_a.splitlines(), log_b.splitlines()
            at = next((i for i, (x, y) in enumerate(zip(lines_a, lines_b)) if x != y), min(len(lines_a), len(lines_b)))
            print("%s: exit %d / %d, logs differ at line %d" % (scene_of(bot), code_a, code_b, at + 1))
    print("%d of %d scenes with the same log" % (len(bots) - differing, len(bots)))
    if stores:
        print("%d of %d scenes with the same store" % (len(bots) - different_stores, len(bots)))
        return 1 if different_stores else 0
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
