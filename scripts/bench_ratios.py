#!/usr/bin/env python3
"""Ratios of benchmarks measured side by side, for a machine shared with other work.

Usage: scripts/bench_ratios.py BENCH_BINARY [REPETITIONS] NUMERATOR/DENOMINATOR...

Runs the named benchmarks of BENCH_BINARY (a Google Benchmark program) in one process with
REPETITIONS (default 15) repetitions each in random interleaved order, so that the machine's
load falls on all of them alike. Prints each benchmark's median and least CPU time per
iteration, then for each pair the ratio of the medians and of the least times, e.g.

    scripts/bench_ratios.py build/football_bench 21 BM_Level6FixedStep/BM_Level6BulletRawStep
"""
import json
import re
import statistics
import subprocess
import sys


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    binary, args = args[0], args[1:]
    repetitions = 15
    if args and args[0].isdigit():
        repetitions, args = int(args[0]), args[1:]
    pairs = [a.split("/", 1) for a in args]
    if not pairs or any(len(p) != 2 for p in pairs):
        sys.exit(__doc__)
    names = sorted({n for p in pairs for n in p})
    pattern = "^(" + "|".join(re.escape(n) for n in names) + ")$"
    out = subprocess.run([binary, "--benchmark_filter=" + pattern, "--benchmark_repetitions=%d" % repetitions,
                          "--benchmark_enable_random_interleaving=true", "--benchmark_format=json"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True, text=True).stdout
    report = json.loads(out)
    times = {n: [] for n in names}
    for b in report["benchmarks"]:
        if b.get("run_type") == "iteration" and b["run_name"] in times:
            scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
            times[b["run_name"]].append(b["cpu_time"] * scale)
    print("load average: %s" % report["context"].get("load_avg"))
    for n in names:
        if not times[n]:
            sys.exit("%s: no results (skipped or unknown)" % n)
        print("%-28s median %10.0f ns   least %10.0f ns   (%d runs)" %
              (n, statistics.median(times[n]), min(times[n]), len(times[n])))
    for num, den in pairs:
        print("%s / %s: %.2fx (medians), %.2fx (least)" %
              (num, den, statistics.median(times[num]) / statistics.median(times[den]),
               min(times[num]) / min(times[den])))


if __name__ == "__main__":
    main()
