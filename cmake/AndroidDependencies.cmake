# The libraries of an Android build (ANDROID is set by the NDK's toolchain file), in place of
# the desktop's pkg-config look-ups: the same target names (PkgConfig::SDL2, ...) stand for
# the libraries built from source beside this project (docs/android.md, "Building the APK").
#
# The project that adds this one with add_subdirectory (android/app/jni/src/CMakeLists.txt)
# must first have made these targets, by their own builds' usual names:
#   SDL2::SDL2, SDL2_mixer::SDL2_mixer, SDL2_ttf::SDL2_ttf     (SDL2 2.26+, its mixer and ttf)
#   BulletDynamics, BulletCollision, LinearMath              (Bullet 3's CMake build)
#   sqlite3                                                  (a library of sqlite3.c)
# and set FOOTBALL_BULLET_INCLUDE_DIR to Bullet's src/ folder. GLESv3, EGL and log are the
# NDK's own libraries. Other names: set FOOTBALL_ANDROID_<NAME>_TARGETS before adding us.

set(FOOTBALL_ANDROID_SDL2_TARGETS SDL2::SDL2 CACHE STRING "The SDL2 target(s) of the Android build")
set(FOOTBALL_ANDROID_SDL2_MIXER_TARGETS SDL2_mixer::SDL2_mixer CACHE STRING "The SDL2_mixer target(s)")
set(FOOTBALL_ANDROID_SDL2_TTF_TARGETS SDL2_ttf::SDL2_ttf CACHE STRING "The SDL2_ttf target(s)")
set(FOOTBALL_ANDROID_BULLET_TARGETS BulletDynamics BulletCollision LinearMath CACHE STRING "Bullet's targets")
set(FOOTBALL_ANDROID_SQLITE_TARGETS sqlite3 CACHE STRING "The SQLite target")
set(FOOTBALL_BULLET_INCLUDE_DIR "" CACHE PATH "Bullet's src/ folder (its headers)")

foreach(_name SDL2 SDL2_MIXER SDL2_TTF BULLET SQLITE)
  foreach(_target IN LISTS FOOTBALL_ANDROID_${_name}_TARGETS)
    if(NOT TARGET ${_target})
      message(FATAL_ERROR "Android build: the target '${_target}' does not exist; build it before adding the game "
        "(docs/android.md) or name another with FOOTBALL_ANDROID_${_name}_TARGETS")
    endif()
  endforeach()
  add_library(PkgConfig::${_name} INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::${_name} INTERFACE ${FOOTBALL_ANDROID_${_name}_TARGETS})
endforeach()
if(NOT EXISTS "${FOOTBALL_BULLET_INCLUDE_DIR}/btBulletDynamicsCommon.h")
  message(FATAL_ERROR "Android build: set FOOTBALL_BULLET_INCLUDE_DIR to Bullet's src/ folder")
endif()
set(BULLET_INCLUDE_DIRS ${FOOTBALL_BULLET_INCLUDE_DIR})
# GL ES 3 and EGL from the NDK; the log library for SDL_Log's logcat output.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_libraries(PkgConfig::GLES INTERFACE GLESv3)
add_library(PkgConfig::EGL INTERFACE IMPORTED)
target_link_libraries(PkgConfig::EGL INTERFACE EGL log)

# The game is a shared library there, libmain.so, which SDLActivity loads; no tests or
# benchmarks, no install rules and no Debian package (the APK is the phone's package).
set(FOOTBALL_TESTS OFF CACHE BOOL "" FORCE)
set(FOOTBALL_BENCH OFF CACHE BOOL "" FORCE)
