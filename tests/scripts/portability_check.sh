#!/usr/bin/env bash
# The source rules that keep the phone build possible, checked over the sources (CTest
# "portability_check"; docs/android.md):
#  - the game's folders and app/ include no SDL, GL, EGL, Bullet or SQLite header, and call no
#    getenv, no /proc file and no POSIX header: only src/platform talks to the system;
#  - SDL is included as SDL's own build provides it on every platform (<SDL.h>, not <SDL2/SDL.h>);
#  - the GL code includes the GL ES 3.0 headers only (no desktop GL, no ES 3.1/3.2 header), and
#    every shader is GLSL ES 3.00 ("#version 300 es").
# Prints each breach with its file and line; exits 1 if there is one.
set -uo pipefail
root=${1:?usage: portability_check.sh SOURCE_ROOT}
cd "$root" || exit 2
game_dirs=(src/core src/level_play src/match_flow src/menus src/ads src/controllers src/content app)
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
exit $status
