#!/usr/bin/env bash
# M in a level played in a real window under a virtual X server: the key, pressed on the window
# by xdotool in "Level 2", switches the sound off (once) and on again (twice), stored under
# "soundImag" as the home screen's switch stores it. Skipped (exit 77) without xvfb-run or
# xdotool.
set -u
exe="$1"
source "$(dirname "$0")/window_test_lib.sh"
needs xvfb-run xdotool
start_work

# Plays "Level 2" in a window with a fresh data folder $1, pressing M $2 times once the window is
# up; the store's keys are dumped into $1/prefs.txt.
run() {
  local data="$1" presses="$2"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" timeout 90 \
    xvfb-run -a -s "-screen 0 800x600x24" bash -c '
      "$0" --scene "Level 2" --duration 7 --data-dir "'"$data"'" --dump-prefs "'"$data"'/prefs.txt" \
        >/dev/null 2>"'"$data"'.err" &
      game=$!
      for _ in $(seq 100); do
        id=$(xdotool search --name "^Football$" 2>/dev/null | head -n1)
        [ -n "$id" ] && break
        sleep 0.1
      done
      sleep 1.5
      for _ in $(seq '"$presses"'); do xdotool key --window "$id" m; sleep 0.7; done
      wait $game
    ' "$exe"
}

mkdir -p "$work/home"
run "$work/once" 1
grep -qx "soundImag=Off" "$work/once/prefs.txt" 2>/dev/null ||
  fail "M once in Level 2 did not switch the sound off: $(cat "$work/once/prefs.txt" "$work/once.err" 2>&1)"
run "$work/twice" 2
grep -qx "soundImag=On" "$work/twice/prefs.txt" 2>/dev/null ||
  fail "M twice in Level 2 did not switch the sound back on: $(cat "$work/twice/prefs.txt" "$work/twice.err" 2>&1)"

if [ $failures -ne 0 ]; then exit 1; fi
echo "M switches the sound in a level's window, and the store keeps it"
