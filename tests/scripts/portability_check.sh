#!/usr/bin/env bash
# The source rules that keep the phone build possible, checked over the sources (CTest
# "portability_check"; docs/android.md):
#  - the game's folders and app/ include no SDL, GL, EGL, Bullet or SQLite header, and call no
#    getenv, no /proc file and no POSIX header: only src/platform talks to the system;
#  - SDL is included as SDL's own build provides it on every platform (<SDL.h>, not <SDL2/SDL.h>);
#  - the GL code includes the GL ES 3.0 headers only (no desktop GL, no ES 3.1/3.2 header), and
#    every shader is GLSL ES 3.00 ("#version 300 es");
#  - the game's folders depend one way: each includes only the folders below it on the ladder
#    that README.md writes ("Ladder, bottom first: ..."), and src/platform includes nothing of
#    the game (only "platform/..." of its own). Every folder of src/ but platform is on the ladder.
# Prints each breach with its file and line; exits 1 if there is one, 2 when it cannot check.
set -uo pipefail
root=${1:?usage: portability_check.sh SOURCE_ROOT}
cd "$root" || exit 2
mapfile -t ladder < <(grep -m1 '^Ladder, bottom first:' README.md | grep -oE '`[a-z_]+`' | tr -d '`')
[ "${#ladder[@]}" -ge 2 ] || { echo "README.md writes no ladder of the game's folders"; exit 2; }
game_dirs=("${ladder[@]/#/src/}" app)
for d in "${game_dirs[@]}"; do [ -d "$d" ] || { echo "missing folder $d"; exit 2; }; done
status=0
breach() {  # description, grep output
  if [ -n "$2" ]; then
    echo "$1:"
    echo "$2" | sed 's/^/  /'
    status=1
  fi
}
code() { grep -rnE --include='*.cpp' --include='*.h' "$@"; }

breach "system headers in game code (only src/platform may include them)" \
  "$(code '#include *<(SDL|SDL2/|GL/|GLES|EGL/|bullet/|btBullet|Bullet|sqlite3|unistd\.h|sys/|android/)' "${game_dirs[@]}")"
breach "system calls in game code (src/platform holds them, behind its guards)" \
  "$(code '\bgetenv\s*\(|"/proc/|\bpopen\s*\(|\bstd::system\s*\(' "${game_dirs[@]}")"
breach "SDL included by a desktop-only path (use <SDL.h>, <SDL_ttf.h>, ...)" \
  "$(code '#include *[<"]SDL2/' src app)"
breach "desktop GL or GL ES beyond 3.0 (the renderer uses <GLES3/gl3.h> only)" \
  "$(code '#include *<(GL/|GLES3/gl3[12]\.h|GLES3/gl3ext\.h)' src app)"
breach "a shader version other than GLSL ES 3.00" \
  "$(code '#version' src | grep -v '#version 300 es')"

# The ladder. A folder's includes of the game and the engine name a folder below it, itself or
# platform; a quoted include of anything else (a folder above, an unknown one, a relative path)
# is a breach, and so is an angle-bracket include of a game folder.
includes() { code '^\s*#\s*include\s*' "$@"; }
allowed="platform"
for folder in "${ladder[@]}"; do
  allowed="$allowed|$folder"
  breach "includes in src/$folder that climb the ladder (README.md, Layout; allowed: ${allowed//|/, })" \
    "$(includes "src/$folder" | grep -E '#\s*include\s*("|<('"$(IFS='|'; echo "${ladder[*]}")"')/)' \
       | grep -vE '#\s*include\s*"('"$allowed"')/')"
done
breach "src/platform includes something of the game (only \"platform/...\" of its own)" \
  "$(includes src/platform | grep -E '#\s*include\s*("|<('"$(IFS='|'; echo "${ladder[*]}")"')/)' \
     | grep -vE '#\s*include\s*"platform/')"
for d in src/*/; do
  d=${d%/}
  [ "$d" = src/platform ] || printf '%s\n' "${game_dirs[@]}" | grep -qx "$d" ||
    breach "a folder of src/ that is not on the ladder (README.md, Layout)" "$d"
done
exit $status
