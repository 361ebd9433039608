#!/usr/bin/env python3
"""Times two builds of the game side by side on the same headless run.

Usage: scripts/pair_runs.py [--same-data] OLD_BINARY NEW_BINARY [RUNS] [-- GAME ARGUMENTS...]

The two binaries take turns (old, new, old, new...) so that the machine's load falls on both
alike; each run gets a fresh data folder, or with --same-data each binary keeps one data folder
for all its runs (as a player's game does: what a run leaves there, such as the clip cache, is
there for the next), after one run of each that is not counted. Prints, for each binary, the
median and the least wall time, the median CPU time (user + system) and the median number of
context switches.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

DEFAULT_ARGS = ["--headless", "--scene", "Level 6", "--input", "tests/data/bots/level_06.txt",
                "--seed", "1", "--duration", "40"]


def main():
    argv = sys.argv[1:]
    game_args = DEFAULT_ARGS
    if "--" in argv:
        cut = argv.index("--")
        argv, game_args = argv[:cut], argv[cut + 1:]
    same_data = "--same-data" in argv
    argv = [a for a in argv if a != "--same-data"]
    if len(argv) < 2:
        sys.exit(__doc__)
    binaries, runs = argv[:2], int(argv[2]) if len(argv) > 2 else 9
    results = [[] for _ in binaries]
    kept = [tempfile.mkdtemp(prefix="pair-runs-") for _ in binaries]
    if same_data:
        for binary, data_dir in zip(binaries, kept):
            subprocess.run([binary] + game_args + ["--data-dir", data_dir],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    for _ in range(runs):
        for i, binary in enumerate(binaries):
            data_dir = kept[i] if same_data else tempfile.mkdtemp(prefix="pair-runs-")
            start = time.perf_counter()
            proc = subprocess.Popen([binary] + game_args + ["--data-dir", data_dir],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            _, _, usage = os.wait4(proc.pid, 0)
            wall = time.perf_counter() - start
            results[i].append((wall, usage.ru_utime + usage.ru_stime, usage.ru_nvcsw + usage.ru_nivcsw))
    for binary, rows in zip(binaries, results):
        walls = [r[0] * 1000 for r in rows]
        cpus = [r[1] * 1000 for r in rows]
        switches = [r[2] for r in rows]
        print(f"{binary}: wall median {statistics.median(walls):.0f} ms (least {min(walls):.0f}), "
              f"cpu median {statistics.median(cpus):.0f} ms, context switches median {statistics.median(switches):.0f}")


if __name__ == "__main__":
    main()
