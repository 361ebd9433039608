#!/usr/bin/env bash
# Opens the start scene in a window under a virtual X server with --startup-times and checks the
# milestones on stderr: each once, in the order they happen (the start scene loaded, the window
# opened, the first frame presented, the first scene frame presented, and at the end the last
# frame, the world ended, the store written, the game ended), their times growing.
# Skipped (exit 77) without xvfb-run.
set -u
exe="$1"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s "-screen 0 480x800x24" \
  "$exe" --startup-times --seed 1 --duration 0.1 --data-dir "$data" >"$data/out.log" 2>"$data/err.log"
code=$?
if [ $code -ne 0 ]; then
  cat "$data/err.log"
  echo "the windowed run exited with $code"
  exit 1
fi
grep '^startup: ' "$data/err.log" >"$data/milestones.txt"
cat "$data/milestones.txt"
expected="start scene loaded
window opened
first frame presented
first scene frame presented
last frame
world ended
store written
game ended"
names=$(sed -E 's/^startup: (.+) at [0-9]+\.[0-9] ms \(steady clock [0-9]+\.[0-9]{6} s\)$/\1/' "$data/milestones.txt")
if [ "$names" != "$expected" ]; then
  echo "the milestones, each once and in this order, were expected:"
  echo "$expected"
  exit 1
fi
times=$(sed -E 's/^.* at ([0-9.]+) ms .*$/\1/' "$data/milestones.txt")
if ! echo "$times" | sort -g -c 2>/dev/null; then
  echo "the milestones' times do not grow"
  exit 1
fi
echo "the milestones came once each, in order"
