#!/usr/bin/env bash
# scripts/build on a build folder configured before: the CMake settings it is given are compared
# with the folder's cache; a differing one configures the folder again (and says so on stderr),
# the same ones (in any spelling of a truth value) leave it alone and quiet.
# Builds only CMake's own list_install_components target, in a temporary folder.
set -u
source_dir="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
build() { BUILD_DIR="$dir/build" BUILD_TARGET=list_install_components "$source_dir/scripts/build" "$@" >/dev/null 2>"$dir/err"; }
cached() { sed -n "s/^$1:[A-Z]*=//p" "$dir/build/CMakeCache.txt"; }

build -DFOOTBALL_TESTS=OFF -DFOOTBALL_BENCH=OFF || { fail "the first configuration failed: $(cat "$dir/err")"; exit 1; }
[ "$(cached FOOTBALL_BENCH)" = "OFF" ] || fail "the first configuration did not take -DFOOTBALL_BENCH=OFF"
[ ! -s "$dir/err" ] || fail "the first configuration printed: $(cat "$dir/err")"

build -DFOOTBALL_TESTS=OFF -DFOOTBALL_BENCH=off || fail "a second build with the same settings failed"
[ ! -s "$dir/err" ] || fail "the same settings were reported as differing: $(cat "$dir/err")"

build -DFOOTBALL_TESTS=OFF -DFOOTBALL_WERROR=OFF -DCMAKE_BUILD_TYPE:STRING=Release || fail "reconfiguring failed: $(cat "$dir/err")"
[ "$(cached FOOTBALL_WERROR)" = "OFF" ] || fail "-DFOOTBALL_WERROR=OFF was ignored"
[ "$(cached CMAKE_BUILD_TYPE)" = "Release" ] || fail "-DCMAKE_BUILD_TYPE:STRING=Release was ignored"
grep -q "FOOTBALL_WERROR=OFF (was ON)" "$dir/err" || fail "the changed setting is not named: $(cat "$dir/err")"
grep -q "CMAKE_BUILD_TYPE=Release (was empty)" "$dir/err" || fail "the changed build type is not named: $(cat "$dir/err")"
if grep -q "FOOTBALL_TESTS" "$dir/err"; then fail "an unchanged setting is named: $(cat "$dir/err")"; fi
[ $failures -eq 0 ] || exit 1
echo "scripts/build compares its settings with the configured folder"
