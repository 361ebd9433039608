#!/usr/bin/env bash
# A windowed run ends at once after its last frame, leaving the window and the sound to the
# system, but only after its work is safe: a setting changed in the window (the home screen's
# sound switch) is in the store that a later run opens, and the window's size is remembered.
# Skipped (exit 77) without xvfb-run.
set -u
exe="$1"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "1 button Sound Button" >"$data/input.txt"
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s "-screen 0 480x800x24" \
  "$exe" --scene Home --seed 1 --duration 2 --input "$data/input.txt" --data-dir "$data/game" \
  >"$data/out.log" 2>"$data/err.log"
code=$?
if [ $code -ne 0 ]; then
  cat "$data/err.log"
  echo "the windowed run exited with $code"
  exit 1
fi
if ! grep -q '^width=' "$data/game/window.txt" 2>/dev/null; then
  echo "the window's size was not remembered"
  exit 1
fi
# A later run (headless: it changes nothing) reads the store the window left.
"$exe" --headless --scene Home --duration 0.001 --data-dir "$data/game" --dump-prefs "$data/dump.txt" >/dev/null 2>&1 ||
  { echo "the store the window left could not be opened"; exit 1; }
if ! grep -qx 'soundImag=Off' "$data/dump.txt"; then
  echo "the sound switched off in the window is not in the store:"
  cat "$data/dump.txt"
  exit 1
fi
echo "the window's run ended with its store and its size saved"
