#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary prefix, then the installed executable,
# started from another folder, plays a level headless and leaves it for the home screen.
# Its scenes must come from <prefix>/share/football/scenes: the installed build list is changed
# so that the level is only found there under the name "Installed Practise".
set -u
build_dir="$1"
# In a cross build the installed program runs under the emulator named here.
emulator="${2:-}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! cmake --install "$build_dir" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"; echo "cmake --install failed"; exit 1
fi
for f in bin/football share/football/scenes/build.json share/applications/football.desktop \
         share/icons/hicolor/256x256/apps/football.png; do
  [ -s "$tmp/prefix/$f" ] || { echo "the install lacks $f"; exit 1; }
done
sed -i 's/"name": "Practise"/"name": "Installed Practise"/' "$tmp/prefix/share/football/scenes/build.json"
# No ad fills, so that no ad covers the home screen when its button is tapped.
printf '{"interstitial": {"load": "nofill"}, "rewarded": {"load": "nofill"}, "rewardedInterstitial": {"load": "nofill"}, "secondNetwork": {"load": "nofill"}}\n' >"$tmp/ads.json"
cat >"$tmp/input.txt" <<'IN'
5 button Pause
6 button Pause Home
8 button Play Button
9 quit
IN
mkdir -p "$tmp/elsewhere"
(cd "$tmp/elsewhere" && env -u FOOTBALL_SCENES_DIR $emulator "$tmp/prefix/bin/football" --headless \
   --scene "Installed Practise" --input "$tmp/input.txt" --ads "$tmp/ads.json" --data-dir "$tmp/data" \
   --duration 10 >"$tmp/out.log" 2>"$tmp/err.log")
code=$?
if [ $code -ne 0 ]; then
  cat "$tmp/err.log"; echo "the installed game exited with $code"; exit 1
fi
version=$($emulator "$tmp/prefix/bin/football" --version)
case "$version" in
  "football "[0-9]*) ;;
  *) echo "--version printed '$version'"; exit 1 ;;
esac
echo "the installed game ($version) played a level from its own data and went home"
