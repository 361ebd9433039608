# The libraries of the browser build (EMSCRIPTEN is set by Emscripten's toolchain file), in
# place of the desktop's pkg-config look-ups: the same target names (PkgConfig::SDL2, ...)
# stand for the static libraries scripts/web-deps builds from Debian's sources into one
# prefix (docs/web.md). GL ES 3 is WebGL2 and EGL is Emscripten's own; both come with the
# link options of the game's executable.
set(FOOTBALL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH
  "Where scripts/web-deps installed the browser build's libraries")
if(NOT EXISTS "${FOOTBALL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "Browser build: no libraries in ${FOOTBALL_WEB_DEPS}; run scripts/web-deps first")
endif()

# web_library(NAME LIBRARY_FILES...): PkgConfig::NAME with the prefix's headers.
function(web_library name)
  set(files)
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS "${FOOTBALL_WEB_DEPS}/lib/${file}")
      message(FATAL_ERROR "Browser build: ${FOOTBALL_WEB_DEPS}/lib/${file} is missing; run scripts/web-deps")
    endif()
    list(APPEND files "${FOOTBALL_WEB_DEPS}/lib/${file}")
  endforeach()
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::${name} INTERFACE ${files})
  target_include_directories(PkgConfig::${name} SYSTEM INTERFACE "${FOOTBALL_WEB_DEPS}/include")
endfunction()

web_library(SDL2 libSDL2.a)
# SDL's own headers, included as <SDL.h> by the engine, before Emscripten's older SDL headers.
target_include_directories(PkgConfig::SDL2 SYSTEM BEFORE INTERFACE "${FOOTBALL_WEB_DEPS}/include/SDL2")
web_library(SDL2_MIXER libSDL2_mixer.a)
web_library(SDL2_TTF libSDL2_ttf.a libfreetype.a)
web_library(BULLET libBulletDynamics.a libBulletCollision.a libLinearMath.a)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${FOOTBALL_WEB_DEPS}/include/bullet")
web_library(SQLITE libsqlite3.a)
web_library(GIF libgif.a)
add_library(PkgConfig::GLES INTERFACE IMPORTED)
add_library(PkgConfig::EGL INTERFACE IMPORTED)
set(SDL2_INCLUDE_DIRS "${FOOTBALL_WEB_DEPS}/include/SDL2")
set(BULLET_INCLUDE_DIRS "${FOOTBALL_WEB_DEPS}/include/bullet")

# Header-only libraries, copied into the prefix from the desktop's Debian packages.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${FOOTBALL_WEB_DEPS}/include")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${FOOTBALL_WEB_DEPS}/include")

# Exceptions are on (the engine catches at every callback's boundary); the browser build has
# no tests or benchmarks (the browser tests in tests/web run the site itself).
add_compile_options(-fexceptions)
# Its libc++ has the coroutine types only in std::experimental (platform/core/Coroutine.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)
set(FOOTBALL_TESTS OFF CACHE BOOL "" FORCE)
set(FOOTBALL_BENCH OFF CACHE BOOL "" FORCE)
