"""What scripts/perf-start and scripts/perf-memory share: the floor programs (built from
bench/floors/ with the C compiler when the build folder has none), one run of a process with
its start-up milestones and its peak resident memory, and the table they print."""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MILESTONE = re.compile(r"^startup: (.+) at [0-9.]+ ms \(steady clock ([0-9.]+) s\)$")


def floor(build_dir, name):
    """The floor program `name` (egl_triangle or sdl_window): CMake's when the benchmarks are
    built, else compiled here into BUILD/floors/."""
    made = os.path.join(build_dir, "floor_" + name)
    if os.path.exists(made):
        return made
    out = os.path.join(build_dir, "floors", name)
    source = os.path.join(ROOT, "bench", "floors", name + ".c")
    if not os.path.exists(out) or os.path.getmtime(out) < os.path.getmtime(source):
        os.makedirs(os.path.dirname(out), exist_ok=True)
        libs = ["-lEGL", "-lGLESv2"]
        if name == "sdl_window":
            libs = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2"], capture_output=True, text=True,
                                  check=True).stdout.split() + ["-lGLESv2"]
        subprocess.run(["cc", "-O2", "-o", out, source] + libs, check=True)
    return out


def run(args, env_extra=None):
    """Runs a process to its end: (its milestones in ms from its start, its peak RSS in MB)."""
    env = dict(os.environ, **(env_extra or {}))
    with tempfile.TemporaryFile(mode="w+") as err:
        start = time.monotonic()
        proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=err)
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        err.seek(0)
        text = err.read()
    if proc.returncode != 0:
        sys.exit(f"{args[0]} exited {proc.returncode}:\n{text}")
    times = {}
    for line in text.splitlines():
        m = MILESTONE.match(line)
        if m:
            times[m.group(1)] = (float(m.group(2)) - start) * 1000.0
    return times, usage.ru_maxrss / 1024.0


def temp_dir(prefix):
    return tempfile.mkdtemp(prefix=prefix)


def summary(values):
    """"median (least-greatest)" of a list of numbers."""
    return f"{statistics.median(values):.1f} ({min(values):.1f}-{max(values):.1f})"


def median(values):
    return statistics.median(values)
