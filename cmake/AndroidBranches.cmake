# A compile check of the engine's Android branches on this machine (FOOTBALL_ANDROID_CHECK).
#
# Every source of src/platform and app/ that has an `#if defined(__ANDROID__)` branch, itself
# or through a header of src/platform it includes, and every one that includes SDL's, GL ES's
# or EGL's headers, is compiled once more with __ANDROID__ defined, against the same SDL2,
# GL ES 3 and EGL headers. SDL's and EGL's headers then select
# their Android declarations (SDL_main as the entry point, the Android hints, the ANativeWindow
# types), so the Android code paths must name functions and types that exist there and must
# be warning-free. Nothing is linked or run: the NDK's C library, its libc++ and a device are
# still needed for that (docs/android.md).

set(_android_system_include "#include <(SDL|SDL_[a-z]+|EGL/[a-z]+|GLES3/[a-z0-9]+)\\.h>")
file(GLOB_RECURSE _android_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/*.h)
set(_android_marked_headers "")
foreach(_h IN LISTS _android_headers)
  file(READ ${_h} _text)
  string(FIND "${_text}" "__ANDROID__" _at)
  if(NOT _at EQUAL -1 OR _text MATCHES "${_android_system_include}")
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/src ${_h})
    list(APPEND _android_marked_headers ${_rel})
  endif()
endforeach()

file(GLOB_RECURSE _android_candidates CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/*.cpp
  ${PROJECT_SOURCE_DIR}/app/*.cpp)
set(FOOTBALL_ANDROID_BRANCH_SOURCES "")
foreach(_src IN LISTS _android_candidates)
  file(READ ${_src} _text)
  string(FIND "${_text}" "__ANDROID__" _at)
  set(_marked FALSE)
  if(NOT _at EQUAL -1)
    set(_marked TRUE)
  endif()
  if(_text MATCHES "${_android_system_include}")
    set(_marked TRUE)
  endif()
  foreach(_rel IN LISTS _android_marked_headers)
    string(FIND "${_text}" "#include \"${_rel}\"" _inc)
    if(NOT _inc EQUAL -1)
      set(_marked TRUE)
    endif()
  endforeach()
  if(_marked)
    list(APPEND FOOTBALL_ANDROID_BRANCH_SOURCES ${_src})
  endif()
endforeach()

add_library(android_branches OBJECT ${FOOTBALL_ANDROID_BRANCH_SOURCES})
target_compile_definitions(android_branches PRIVATE __ANDROID__=1
  FOOTBALL_SCENES_DIR="${PROJECT_SOURCE_DIR}/scenes" FOOTBALL_VERSION="${PROJECT_VERSION}")
target_compile_options(android_branches PRIVATE ${FOOTBALL_WARNINGS})
target_include_directories(android_branches PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_include_directories(android_branches SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS})
target_link_libraries(android_branches PRIVATE glm::glm nlohmann_json::nlohmann_json PkgConfig::SDL2
  PkgConfig::SDL2_MIXER PkgConfig::SDL2_TTF PkgConfig::GLES PkgConfig::EGL PkgConfig::SQLITE)
list(LENGTH FOOTBALL_ANDROID_BRANCH_SOURCES _count)
message(STATUS "Android branches compiled as a check: ${_count} sources")
