#!/usr/bin/env python3
"""How fast every level runs headless, as a whole process, against real time.

Usage: scripts/level_speed.py [BINARY] [RUNS] [--seconds S] [--target X]

Runs each level (Practise, Level 1 to Level 30) headless for S seconds of game time (60 by
default) with its bot (tests/data/bots) and seed 1, RUNS times (3 by default) in turns, each
run with a fresh data folder, and prints a table: the median wall time of the whole process
(start-up, scene load, the play), its CPU time (user + system), and the speed against real
time (S seconds / wall time), marked when it is under the target (1500x by default). The runs
take turns level by level, so a busy moment of the machine falls on all levels alike. Also
prints the first frame of the start scene headless (--duration 0.02) for scale.
Exits 1 when a run fails.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def levels():
    out = [("Practise", "practise")]
    out += [(f"Level {i}", f"level_{i:02d}") for i in range(1, 31)]
    return out


def run(binary, args):
    data_dir = tempfile.mkdtemp(prefix="level-speed-")
    start = time.perf_counter()
    proc = subprocess.Popen([binary] + args + ["--data-dir", data_dir],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed ({os.waitstatus_to_exitcode(status)}): {' '.join(args)}\n{err}")
    return wall, usage.ru_utime + usage.ru_stime


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("binary", nargs="?", default=os.path.join(ROOT, "build", "football"))
    p.add_argument("runs", nargs="?", type=int, default=3)
    p.add_argument("--seconds", type=float, default=60.0)
    p.add_argument("--target", type=float, default=1500.0)
    a = p.parse_args()
    env_scenes = os.environ.setdefault("FOOTBALL_SCENES_DIR", os.path.join(ROOT, "scenes"))
    results = {name: [] for name, _ in levels()}
    start_up = []
    for _ in range(a.runs):
        start_up.append(run(a.binary, ["--headless", "--seed", "1", "--duration", "0.02"]))
        for name, bot in levels():
            results[name].append(run(a.binary, [
                "--headless", "--scene", name, "--seed", "1", "--duration", str(a.seconds),
                "--input", os.path.join(ROOT, "tests", "data", "bots", bot + ".txt")]))
    print(f"{a.seconds:g} s of game time headless per level with its bot, {a.runs} runs each, "
          f"medians (scenes: {env_scenes}); load average {os.getloadavg()[0]:.1f}")
    print(f"{'level':<10} {'wall ms':>8} {'cpu ms':>8} {'x real time':>12}")
    under = 0
    for name, _ in levels():
        wall = statistics.median(r[0] for r in results[name])
        cpu = statistics.median(r[1] for r in results[name])
        speed = a.seconds / wall
        mark = "" if speed >= a.target else "  < target"
        under += 1 if mark else 0
        print(f"{name:<10} {wall * 1000:8.0f} {cpu * 1000:8.0f} {speed:11.0f}x{mark}")
    walls = [statistics.median(r[0] for r in results[n]) for n, _ in levels()]
    print(f"{'median':<10} {statistics.median(walls) * 1000:8.0f} {'':>8} {a.seconds / statistics.median(walls):11.0f}x")
    print(f"start scene, first frame: {statistics.median(r[0] for r in start_up) * 1000:.0f} ms wall, "
          f"{statistics.median(r[1] for r in start_up) * 1000:.0f} ms cpu")
    print(f"{under} of {len(walls)} levels under {a.target:g}x")


if __name__ == "__main__":
    main()
