#!/usr/bin/env bash
# The ladder check of portability_check.sh catches what it is there for (CTest
# "ladder_check_plants"): on a copy of the sources it passes as the tree stands, and fails,
# naming the file, when an include that climbs the ladder, an include of the game from
# src/platform, or a folder of src/ missing from the ladder is planted in the copy.
set -uo pipefail
root=${1:?usage: ladder_check_plants.sh SOURCE_ROOT}
check="$root/tests/scripts/portability_check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
status=0

fresh() {
  rm -rf "$tree"
  mkdir -p "$tree"
  cp -r "$root/src" "$root/app" "$root/README.md" "$tree/"
}
# expect CODE TEXT WHAT: the check on the copy exits CODE and, when TEXT is given, says TEXT.
expect() {
  local out code
  out=$("$check" "$tree" 2>&1)
  code=$?
  if [ "$code" -ne "$1" ] || { [ -n "$2" ] && ! grep -qF -- "$2" <<<"$out"; }; then
    echo "FAIL: $3: exit $code (wanted $1${2:+, saying \"$2\"}); the check said:"
    sed 's/^/  /' <<<"$out"
    status=1
  else
    echo "ok: $3"
  fi
}

fresh
expect 0 "" "the tree as it stands"

fresh
printf '#include "match_flow/Pause.h"\n' >>"$tree/src/core/Wallet.h"
expect 1 'src/core/Wallet.h:' "core including a match-flow header"

fresh
printf '#include "level_play/throwManager.h"\n' >>"$tree/src/menus/Sound.cpp"
expect 1 'src/menus/Sound.cpp:' "menus including a level-play header"

fresh
printf '#include <menus/Sound.h>\n' >>"$tree/src/ads/ZetrovaSdk.cpp"
expect 1 'src/ads/ZetrovaSdk.cpp:' "an angle-bracket include climbing from ads to menus"

fresh
printf '#include "../match_flow/Pause.h"\n' >>"$tree/src/controllers/Drag.cpp"
expect 1 'src/controllers/Drag.cpp:' "a relative include around the ladder"

fresh
printf '#include "core/Wallet.h"\n' >>"$tree/src/platform/core/World.h"
expect 1 'src/platform/core/World.h:' "the engine including a game header"

fresh
mkdir -p "$tree/src/extras"
printf '#pragma once\n' >"$tree/src/extras/Extra.h"
expect 1 'src/extras' "a folder of src/ that is not on the ladder"

fresh
sed -i 's/^Ladder, bottom first:.*$/The ladder is gone./' "$tree/README.md"
expect 2 'README.md writes no ladder' "a README without the ladder"
exit $status
