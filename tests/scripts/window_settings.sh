#!/usr/bin/env bash
# The settings screen played in a real window with the pointer of a virtual X server, at a
# hand's pace: the music slider dragged from full to about a third, the vibration switch ticked
# off, BACK to Home, Home's SETTINGS again, and out. The store keeps both choices, the screen
# shown on coming back draws them (the handle where it was left, the switch's OFF colour), and a
# new run shows them again. Skipped (exit 77) without xvfb-run, xdotool or python3.
# FOOTBALL_XVFB_SERVER: the first X display number xvfb-run may take (default 99, its own).
set -u
exe="$1"
source "$(dirname "$0")/window_test_lib.sh"
needs xvfb-run xdotool python3
start_work
mkdir -p "$work/home/.config"
echo 'XDG_PICTURES_DIR="$HOME/Shots"' >"$work/home/.config/user-dirs.dirs"

# The game's logical screen is 480 x 800 with y up; the window is made exactly that size, so a
# logical point (x, y) is the window's pixel (x, 800 - y).
# Runs the game in a window from scene $1 (for at most 30 s) while the pointer and the keys play
# the commands of $actions (xdotool, on the game's window; `at X Y` moves the pointer to a
# logical point, `shot NAME` saves the game's picture as $work/NAME.png with F12), then leaves
# the game as a player does: the back key to Home, the back key again, YES.
run() {
  local scene="$1"
  HOME="$work/home" SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" timeout 90 \
    xvfb-run -a -n "${FOOTBALL_XVFB_SERVER:-99}" -s "-screen 0 600x1000x24" bash -c '
      "$0" --scene "'"$scene"'" --window 480x800 --duration 30 --data-dir "'"$work"'/data" \
        --dump-prefs "'"$work"'/prefs.txt" >"'"$work"'/out.log" 2>"'"$work"'/err.log" &
      game=$!
      for _ in $(seq 100); do
        id=$(xdotool search --name "^Football$" 2>/dev/null | head -n1)
        [ -n "$id" ] && break
        sleep 0.1
      done
      sleep 1.5
      at() { xdotool mousemove --window "$id" "$1" $((800 - $2)); }
      shot() {
        local before; before=$(ls "'"$work"'"/home/Shots 2>/dev/null | wc -l)
        xdotool key --window "$id" F12
        for _ in $(seq 50); do [ "$(ls "'"$work"'"/home/Shots 2>/dev/null | wc -l)" -gt "$before" ] && break; sleep 0.1; done
        mv "$(ls -t "'"$work"'"/home/Shots/*.png | head -n1)" "'"$work"'/$1.png"
      }
      '"${actions:-}"'
      xdotool key --window "$id" Escape; sleep 1
      xdotool key --window "$id" Escape; sleep 1
      at 148 322; xdotool click 1
      wait $game
    ' "$exe"
  local code=$?
  [ $code -eq 0 ] || fail "the run from $scene exited with $code: $(cat "$work/err.log")"
}

# The colour at a logical point of a screenshot (scaled to its size), as "R G B".
pixel() {
  python3 - "$1" "$2" "$3" <<'PY'
import struct, sys, zlib
path, x, y = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
data = open(path, "rb").read()
pos, idat, w = 8, b"", 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        bpp = {2: 3, 6: 4}[ctype]
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
raw, stride = zlib.decompress(idat), w * bpp
rows, prev = [], bytearray(stride)
for r in range(h):
    f, line = raw[r * (stride + 1)], bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
px, py = int(x * w / 480), int((800 - y) * h / 800)
print(*rows[py][px * bpp:px * bpp + 3])
PY
}
# Whether the colour at a logical point is near "R G B" (each channel within 40).
near() {
  read -r r g b <<<"$(pixel "$1" "$2" "$3")"
  read -r er eg eb <<<"$4"
  [ $(( (r - er) * (r - er) < 1600 && (g - eg) * (g - eg) < 1600 && (b - eb) * (b - eb) < 1600 )) -eq 1 ]
}

# The music slider's track runs from x 60 to 420 at y 554; the vibration switch is at (385, 382);
# BACK is at (58, 684); Home's SETTINGS at (394, 686); the exit question's YES at (148, 322).
actions='
  at 420 554; xdotool mousedown 1
  for x in 400 360 320 280 240 200 180 168; do at $x 550; sleep 0.05; done
  sleep 0.2; xdotool mouseup 1; sleep 0.6
  at 385 382; xdotool click 1; sleep 0.8
  at 58 684; xdotool click 1; sleep 1.5
  at 394 686; xdotool click 1; sleep 1.5
  shot back
' run Settings
grep -qx "settings/musicVolume=3[0-1]" "$work/prefs.txt" || fail "the music volume kept: $(grep musicVolume "$work/prefs.txt")"
grep -qx "settings/vibration=0" "$work/prefs.txt" || fail "vibration kept: $(grep vibration "$work/prefs.txt")"

# On coming back, and in a new run: the handle (white) stands at a third of the track, not at
# its end, and the switch shows OFF (#1E4D7A), not ON (#1E7B45).
for name in back again; do
  [ "$name" = again ] && actions='shot again' run Settings
  [ -s "$work/$name.png" ] || { fail "$name: no screenshot"; continue; }
  near "$work/$name.png" 30 700 "30 77 122" || fail "$name: not the settings screen (no BACK button)"
  near "$work/$name.png" 168 554 "255 255 255" || fail "$name: no handle at a third ($(pixel "$work/$name.png" 168 554))"
  near "$work/$name.png" 410 554 "255 255 255" && fail "$name: the handle still at the end"
  near "$work/$name.png" 360 382 "30 77 122" || fail "$name: the switch is not OFF ($(pixel "$work/$name.png" 360 382))"
done

if [ $failures -ne 0 ]; then exit 1; fi
echo "the settings were changed in a window, and kept on coming back and in a new run"
