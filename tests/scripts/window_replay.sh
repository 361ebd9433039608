#!/usr/bin/env bash
# A level played in a real window (its frames as long as the clock made them) writes a replay
# file whose headless playback gives the same log and store; and that file played back in a
# window gives them again. Skipped (exit 77) without xvfb-run.
set -u
exe="$1"; bot="$2"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
window() {
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy timeout 90 xvfb-run -a -s "-screen 0 540x960x24" \
    "$exe" --window 300x500 "$@"
}
window --data-dir "$tmp/data" --scene "Level 6" --input "$bot" --duration 12 --dump-prefs "$tmp/played.txt" \
  >"$tmp/played.log" 2>"$tmp/played.err" || { cat "$tmp/played.err"; echo "the windowed run failed"; exit 1; }
files=("$tmp"/data/replays/*.replay)
if [ ${#files[@]} -ne 1 ] || [ ! -f "${files[0]}" ]; then
  echo "the windowed run wrote ${#files[@]} replay files, not 1"
  exit 1
fi
# A window's frames last as long as the clock said: the file keeps more than one length.
if ! grep -q '"frameLengths":\[\[0,[^]]*\],\[' "${files[0]}"; then
  echo "the windowed run's frames all lasted the same: is the window's clock recorded?"
  exit 1
fi
"$exe" --headless --replay "${files[0]}" --dump-prefs "$tmp/headless.txt" >"$tmp/headless.log" 2>"$tmp/headless.err" ||
  { cat "$tmp/headless.err"; echo "the headless playback failed"; exit 1; }
window --replay "${files[0]}" --data-dir "$tmp/other" --dump-prefs "$tmp/windowed.txt" \
  >"$tmp/windowed.log" 2>"$tmp/windowed.err" || { cat "$tmp/windowed.err"; echo "the windowed playback failed"; exit 1; }
status=0
for run in headless windowed; do
  if ! cmp -s "$tmp/played.log" "$tmp/$run.log"; then
    echo "the $run playback's log differs from the run's:"; diff "$tmp/played.log" "$tmp/$run.log" | head -20; status=1
  fi
  if ! cmp -s "$tmp/played.txt" "$tmp/$run.txt"; then
    echo "the $run playback's store differs from the run's:"; diff "$tmp/played.txt" "$tmp/$run.txt" | head -20; status=1
  fi
done
[ -s "$tmp/played.log" ] || { echo "the run logged nothing"; status=1; }
[ $status -eq 0 ] && echo "the windowed run's replay plays back the same, headless and in a window"
exit $status
