#!/usr/bin/env python3
"""How fast every level runs headless, as a whole process, against real time.

Usage: scripts/level_speed.py [BINARY] [RUNS] [--against OLD_BINARY] [--seconds S] [--target X]

Runs each level (Practise, Level 1 to Level 30) headless for S seconds of game time (60 by
default) with its bot (tests/data/bots) and seed 1, RUNS times (3 by default) in turns, each
run with a fresh data folder, and prints a Markdown table (ready for
docs/performance_history.md): the median wall time of the whole process (start-up, scene
load, the play), its CPU time (user + system), and the speed against real time (S seconds /
wall time), marked "(under)" when it is under the target (1500x by default). The runs take turns level by level, so a busy moment of
the machine falls on all levels alike. With --against, OLD_BINARY runs each level too, right
before or after BINARY (the order swapped every round), and the table has a "before" and an
"after" column for each figure. Also prints the first frame of the start scene headless
(--duration 0.02) for scale. Exits 1 when a run fails.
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
        sys.exit(f"failed ({os.waitstatus_to_exitcode(status)}): {binary} {' '.join(args)}\n{err}")
    return wall, usage.ru_utime + usage.ru_stime


def row(cells):
    return "| " + " | ".join(cells) + " |"


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("binary", nargs="?", default=os.path.join(ROOT, "build", "football"))
    p.add_argument("runs", nargs="?", type=int, default=3)
    p.add_argument("--against", metavar="OLD_BINARY", help="a build to compare with, run in turns")
    p.add_argument("--seconds", type=float, default=60.0)
    p.add_argument("--target", type=float, default=1500.0)
    a = p.parse_args()
    env_scenes = os.environ.setdefault("FOOTBALL_SCENES_DIR", os.path.join(ROOT, "scenes"))
    builds = ([a.against] if a.against else []) + [a.binary]
    # results[build][level] = [(wall, cpu), ...]; "start" is the start scene's first frame.
    results = [{name: [] for name, _ in levels()} | {"start": []} for _ in builds]
    order = list(range(len(builds)))
    for _ in range(a.runs):
        for i in order:
            results[i]["start"].append(run(builds[i], ["--headless", "--seed", "1", "--duration", "0.02"]))
        for name, bot in levels():
            args = ["--headless", "--scene", name, "--seed", "1", "--duration", str(a.seconds),
                    "--input", os.path.join(ROOT, "tests", "data", "bots", bot + ".txt")]
            for i in order:
                results[i][name].append(run(builds[i], args))
        order.reverse()

    def wall(i, name):
        return statistics.median(r[0] for r in results[i][name])

    def cpu(i, name):
        return statistics.median(r[1] for r in results[i][name])

    def speed(seconds):
        x = a.seconds / seconds
        return f"{x:.0f}x" + (" (under)" if x < a.target else "")

    labels = ["build"] if len(builds) == 1 else ["before", "after"]
    print(f"{a.seconds:g} s of game time headless per level with its bot, {a.runs} runs each, "
          f"medians (scenes: {env_scenes}); load average {os.getloadavg()[0]:.1f}; target {a.target:g}x; " +
          ", ".join(f"{label}: {b}" for label, b in zip(labels, builds)))
    print()
    tags = [""] if len(builds) == 1 else [" before", " after"]
    header = ["level"] + [f"wall{t}" for t in tags] + [f"CPU{t}" for t in tags] + [f"x real time{t}" for t in tags]
    print(row(header))
    print(row(["---"] * len(header)))
    for name, _ in levels():
        print(row([name] + [f"{wall(i, name) * 1000:.0f} ms" for i in range(len(builds))] +
                  [f"{cpu(i, name) * 1000:.0f} ms" for i in range(len(builds))] +
                  [speed(wall(i, name)) for i in range(len(builds))]))
    medians = [statistics.median(wall(i, n) for n, _ in levels()) for i in range(len(builds))]
    cpu_medians = [statistics.median(cpu(i, n) for n, _ in levels()) for i in range(len(builds))]
    print(row(["median of the levels"] + [f"{m * 1000:.0f} ms" for m in medians] +
              [f"{m * 1000:.0f} ms" for m in cpu_medians] + [speed(m) for m in medians]))
    print(row(["start scene, first frame (`--duration 0.02`)"] +
              [f"{wall(i, 'start') * 1000:.0f} ms" for i in range(len(builds))] +
              [f"{cpu(i, 'start') * 1000:.0f} ms" for i in range(len(builds))] + [""] * len(builds)))
    print()
    for i, b in enumerate(builds):
        under = sum(1 for n, _ in levels() if a.seconds / wall(i, n) < a.target)
        print(f"{b}: {under} of {len(levels())} levels under {a.target:g}x")


if __name__ == "__main__":
    main()
