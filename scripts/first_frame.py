#!/usr/bin/env python3
"""Times a windowed run's first frames from the start of the process.

Usage: scripts/first_frame.py [--runs N] [--scene NAME] [--cache cold|warm] BINARY [BINARY...]

Each run starts BINARY in a window (DISPLAY must name a display, e.g. an Xvfb) with
--startup-times --seed 1 --duration 0.02 and a fresh data folder, so it presents one frame and
exits. The game prints its start-up milestones on stderr with their steady-clock times; the
script notes the steady clock (CLOCK_MONOTONIC, as the game's) just before it starts the
process and counts each milestone from there, so the dynamic loader's work is included.

--cache cold gives every run an empty Mesa shader cache folder of its own
(MESA_SHADER_CACHE_DIR), as on a player's first start; --cache warm gives each binary one
folder kept across its runs, filled by a first run that is not counted. With several binaries
they take turns, so that the machine's load falls on all alike. Prints a Markdown table: for
each binary and milestone the median, least and greatest time in milliseconds, and the median
wall time of the whole process.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

LINE = re.compile(r"^startup: (.+) at [0-9.]+ ms \(steady clock ([0-9.]+) s\)$")


def run_once(binary, scene, cache_dir):
    env = dict(os.environ, MESA_SHADER_CACHE_DIR=cache_dir)
    args = [binary, "--startup-times", "--seed", "1", "--duration", "0.02",
            "--data-dir", tempfile.mkdtemp(prefix="first-frame-")]
    if scene:
        args += ["--scene", scene]
    start = time.monotonic()
    proc = subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
    wall = time.monotonic() - start
    if proc.returncode != 0:
        sys.exit(f"{binary} exited {proc.returncode}:\n{proc.stderr}")
    times = {}
    for line in proc.stderr.splitlines():
        m = LINE.match(line)
        if m:
            times[m.group(1)] = (float(m.group(2)) - start) * 1000.0
    times["process exit"] = wall * 1000.0
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--scene", default=None)
    parser.add_argument("--cache", choices=["cold", "warm"], default="warm")
    parser.add_argument("binaries", nargs="+")
    a = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("DISPLAY is not set: start an Xvfb (Xvfb :95 -screen 0 480x800x24 &) and export DISPLAY=:95")

    kept = {b: tempfile.mkdtemp(prefix="shader-cache-") for b in a.binaries}
    if a.cache == "warm":
        for b in a.binaries:
            run_once(b, a.scene, kept[b])
    results = {b: [] for b in a.binaries}
    for i in range(a.runs):
        order = a.binaries if i % 2 == 0 else list(reversed(a.binaries))
        for b in order:
            cache = kept[b] if a.cache == "warm" else tempfile.mkdtemp(prefix="shader-cache-")
            results[b].append(run_once(b, a.scene, cache))

    print(f"{a.runs} runs each, {a.cache} shader cache, scene {a.scene or '(the start scene)'}\n")
    print("| binary | milestone | median | least | greatest |")
    print("| --- | --- | --- | --- | --- |")
    for b in a.binaries:
        names = [n for n in results[b][0] if all(n in r for r in results[b])]
        for n in names:
            values = [r[n] for r in results[b]]
            print(f"| {b} | {n} | {statistics.median(values):.0f} ms | {min(values):.0f} ms | {max(values):.0f} ms |")


if __name__ == "__main__":
    main()
