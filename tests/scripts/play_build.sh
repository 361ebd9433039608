#!/usr/bin/env bash
# What scripts/play builds: its one target, built through scripts/build, holds the game and the
# engine and none of the tests or benchmarks, and is well short of the whole build.
set -u
source_dir="$1"; build_dir="$2"
play="$source_dir/scripts/play"
target=$(sed -n 's/^PLAY_TARGET=//p' "$play")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ "$target" = "football" ] || fail "scripts/play builds '$target', not the game's executable"
grep -q 'BUILD_TARGET="$PLAY_TARGET" scripts/build' "$play" || fail "scripts/play does not build \$PLAY_TARGET through scripts/build"
grep -q 'NINJA_STATUS=' "$play" || fail "scripts/play shows no progress"
grep -q 'CMAKE_BUILD_PARALLEL_LEVEL' "$play" || fail "scripts/play does not say how to limit the jobs"
grep -q -- '--target "$BUILD_TARGET"' "$source_dir/scripts/build" || fail "scripts/build does not build \$BUILD_TARGET alone"

# Every command the target needs from scratch (whatever is built already).
steps=$(ninja -C "$build_dir" -t commands "$target") || { fail "ninja knows no target '$target'"; exit 1; }
all=$(ninja -C "$build_dir" -t commands)
echo "$steps" | grep -q "app/main.cpp" || fail "the game's main is not built"
echo "$steps" | grep -q "src/platform/runner/Runner.cpp" || fail "the engine is not built"
if echo "$steps" | grep -E -q "$source_dir/(tests|bench)/|football_tests|football_bench"; then
  fail "the play build compiles tests or benchmarks: $(echo "$steps" | grep -E -o "$source_dir/(tests|bench)/[^ ]*" | head -n3)"
fi
n=$(echo "$steps" | wc -l); total=$(echo "$all" | wc -l)
echo "scripts/play builds $n of the $total build steps"
[ "$n" -lt "$total" ] || fail "the play build is the whole build"
[ $failures -eq 0 ] || exit 1
