#!/usr/bin/env bash
# The APK's assets as scripts/android-assets lays them out: the fonts are there under the names
# the engine opens on Android (kDefaultFont and kDefaultBoldFont of TextRaster.h's Android
# branch), and the laid-out scenes are complete: the game plays a level from them.
set -u
src="$1"
exe="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! "$src/scripts/android-assets" "$tmp/assets" >"$tmp/log" 2>&1; then
  cat "$tmp/log"; echo "scripts/android-assets failed"; exit 1
fi
names=$(sed -n '/#if defined(__ANDROID__)/,/#else/p' "$src/src/platform/render/TextRaster.h" | grep -o '"fonts/[^"]*"' | tr -d '"')
[ "$(echo "$names" | grep -c .)" -eq 2 ] || { echo "expected two Android font names in TextRaster.h, found: $names"; exit 1; }
for n in $names; do
  [ -s "$tmp/assets/$n" ] || { echo "the assets lack $n"; exit 1; }
done
[ -s "$tmp/assets/scenes/build.json" ] || { echo "the assets lack scenes/build.json"; exit 1; }
mkdir -p "$tmp/elsewhere"
(cd "$tmp/elsewhere" && FOOTBALL_SCENES_DIR="$tmp/assets/scenes" "$exe" --headless --scene "Level 6" \
   --data-dir "$tmp/data" --duration 2 >"$tmp/out.log" 2>"$tmp/err.log")
code=$?
if [ $code -ne 0 ]; then
  cat "$tmp/err.log"; echo "the game exited with $code on the laid-out scenes"; exit 1
fi
if grep -q '^error' "$tmp/err.log"; then cat "$tmp/err.log"; echo "errors on the laid-out scenes"; exit 1; fi
echo "ok: $(echo $names) and the scenes are in place"
