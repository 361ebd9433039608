#!/usr/bin/env bash
# The window under a virtual X server of 1280x720 and of 800x480: every corner of the game's
# picture (the window's inside less its letterbox bars) lies on the screen; a remembered size
# that no longer fits is fitted again; --window and a size remembered from it; F11 switches to
# full screen and that is remembered; F12 saves the game's picture into the pictures folder and
# says where. The game runs under a window manager (Openbox: title bars, full screen) when it
# is installed, as on a desktop; without one, full screen is only asked of X and the full-screen
# geometry is not checked. Skipped (exit 77) without xvfb-run, xwininfo or xdotool.
set -u
exe="$1"
source "$(dirname "$0")/window_test_lib.sh"
needs xvfb-run xwininfo xdotool
start_work
mkdir -p "$work/home"

# Runs the game on a screen of $1 (WxH) with data folder $2 and the game's further arguments
# after them; inside the X server, $keys (xdotool key names) are pressed once the window is up.
# Leaves the window's geometry in $work/geometry ("X Y W H" and the screen's "SW SH") and the
# run's stderr in $work/err.log.
run() {
  local screen="$1" data="$2"
  shift 2
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" timeout 90 \
    xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
      wm=
      if command -v openbox >/dev/null 2>&1; then openbox >/dev/null 2>&1 & wm=$!; sleep 1; fi
      "$0" "$@" --scene Home --duration 6 --data-dir "'"$data"'" >/dev/null 2>"'"$work"'/err.log" &
      game=$!
      for _ in $(seq 100); do
        id=$(xdotool search --name "^Football$" 2>/dev/null | head -n1)
        [ -n "$id" ] && break
        sleep 0.1
      done
      sleep 1.5
      for key in '"${keys:-}"'; do xdotool key --window "$id" "$key"; sleep 1; done
      info=$(xwininfo -id "$id")
      root=$(xwininfo -root)
      get() { echo "$1" | sed -n "s/^ *$2: *//p"; }
      echo "$(get "$info" "Absolute upper-left X") $(get "$info" "Absolute upper-left Y") $(get "$info" Width) $(get "$info" Height) $(get "$root" Width) $(get "$root" Height)" >"'"$work"'/geometry"
      wait $game
      [ -n "$wm" ] && kill $wm
    ' "$exe" "$@"
}

# Checks that the picture inside the window of the last run lies on the screen; $1 names the case.
picture_on_screen() {
  read -r x y w h sw sh <"$work/geometry"
  [ -n "${sh:-}" ] || { fail "$1: no window found ($(cat "$work/geometry"))"; return; }
  # The letterbox: the largest 480:800 rectangle in the window, centred.
  read -r px py pw ph <<<"$(awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" 'BEGIN {
    s = w / 480; if (h / 800 < s) s = h / 800; pw = int(480 * s); ph = int(800 * s);
    print x + int((w - pw) / 2), y + int((h - ph) / 2), pw, ph }')"
  echo "$1: screen ${sw}x${sh}, window ${w}x${h} at ($x, $y), picture ${pw}x${ph} at ($px, $py)"
  for corner in "$px $py" "$((px + pw - 1)) $py" "$px $((py + ph - 1))" "$((px + pw - 1)) $((py + ph - 1))"; do
    read -r cx cy <<<"$corner"
    if [ "$cx" -lt 0 ] || [ "$cy" -lt 0 ] || [ "$cx" -ge "$sw" ] || [ "$cy" -ge "$sh" ]; then
      fail "$1: the picture's corner ($cx, $cy) is off the ${sw}x${sh} screen"
    fi
  done
  # Not a sliver: the picture takes most of the screen's height.
  [ $((ph * 10)) -ge $((sh * 8)) ] || fail "$1: the picture is ${ph} high on a screen ${sh} high"
}

keys="" run 1280x720 "$work/d1"
picture_on_screen "1280x720"
keys="" run 800x480 "$work/d2"
picture_on_screen "800x480"
# The size remembered on the large screen does not fit the small one: fitted again.
keys="" run 800x480 "$work/d1"
picture_on_screen "800x480 after 1280x720"

# --window is honoured, and remembered for the next run without it.
keys="" run 1280x720 "$work/d3" --window 300x500
read -r _ _ w h _ _ <"$work/geometry"
[ "$w $h" = "300 500" ] || fail "--window 300x500 opened ${w}x${h}"
keys="" run 1280x720 "$work/d3"
read -r _ _ w h _ _ <"$work/geometry"
[ "$w $h" = "300 500" ] || fail "the remembered 300x500 came back as ${w}x${h}"

# F11: full screen, remembered; F12: a screenshot in the pictures folder, and where it went.
mkdir -p "$work/home/.config"
echo 'XDG_PICTURES_DIR="$HOME/Shots"' >"$work/home/.config/user-dirs.dirs"
keys="F11 F12" run 800x480 "$work/d4"
read -r x y w h sw sh <"$work/geometry"
if command -v openbox >/dev/null 2>&1; then
  [ "$x $y $w $h" = "0 0 $sw $sh" ] || fail "after F11 the window is ${w}x${h} at ($x, $y), not the whole screen"
else
  echo "no window manager (openbox): the full-screen geometry is not checked"
fi
grep -qx "fullscreen=1" "$work/d4/window.txt" || fail "full screen was not remembered: $(cat "$work/d4/window.txt")"
shot=$(ls "$work/home/Shots"/football-*.png 2>/dev/null | head -n1)
if [ -z "$shot" ]; then
  fail "F12 saved no picture into \$HOME/Shots"
else
  grep -q "notice: screenshot saved as $shot" "$work/err.log" || fail "F12 did not say where: $(cat "$work/err.log")"
  # The game's picture, at the game's 3:5 shape (the full screen's bars left out).
  size=$(od -An -tu1 -j16 -N8 "$shot" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  read -r pw ph <<<"$size"
  [ $((pw * 5)) -le $((ph * 3 + 5)) ] && [ $((pw * 5)) -ge $((ph * 3 - 5)) ] || fail "the screenshot is ${pw}x${ph}, not the game's 3:5 picture"
fi
keys="" run 800x480 "$work/d4"
read -r x y w h sw sh <"$work/geometry"
if command -v openbox >/dev/null 2>&1; then
  [ "$w $h" = "$sw $sh" ] || fail "the next run did not start in full screen (${w}x${h})"
fi
# And Alt+Enter switches back to the window, which is remembered too.
keys="alt+Return" run 800x480 "$work/d4"
grep -qx "fullscreen=0" "$work/d4/window.txt" || fail "Alt+Enter did not leave full screen: $(cat "$work/d4/window.txt")"

if [ $failures -ne 0 ]; then exit 1; fi
echo "the window fits both screens, keeps its size and mode, and F11 and F12 work"
