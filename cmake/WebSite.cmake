# The browser build's executable (football.js with football.wasm and football.data) and its
# icons. scripts/web puts them together with the page (web/) into build-web/site/
# (docs/web.md says why each option is there).

# The scenes and the two fonts travel in football.data, at the paths the desktop build reads
# them from: /scenes (beside the executable, which is "/" in the browser) and Debian's font
# folder.
set(FOOTBALL_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# (SHELL: keeps each repeated option whole; CMake would merge the repeats otherwise.)
set(FOOTBALL_WEB_FILES "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/scenes@/scenes")
foreach(font IN LISTS FOOTBALL_WEB_FONTS)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "Browser build: the font ${font} is missing (fonts-dejavu-core)")
  endif()
  list(APPEND FOOTBALL_WEB_FILES "SHELL:--preload-file ${font}@${font}")
endforeach()

target_link_options(football PRIVATE
  # WebGL2 is GL ES 3.0; nothing older is asked for.
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # The store's folder is IndexedDB (IDBFS), mounted by the page before the game starts.
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,callMain,addRunDependency,removeRunDependency
  -sINVOKE_RUN=0
  # The frame loop waits for the browser's next animation frame in the middle of the runner's
  # loop: Asyncify unwinds and rewinds only the functions on that direct path.
  -sASYNCIFY=1 -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # Emscripten's JavaScript helpers that SDL2's sound for the browser calls (named in a file:
  # their names begin with $, which no shell or build tool passes on unharmed).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/web-library-functions.json
  -sENVIRONMENT=web
  ${FOOTBALL_WEB_FILES})
# football.data is packed by the link: a changed, added or removed scene file links again.
file(GLOB_RECURSE FOOTBALL_WEB_SCENES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scenes/*)
set_property(TARGET football APPEND PROPERTY LINK_DEPENDS ${FOOTBALL_WEB_FONTS} ${FOOTBALL_WEB_SCENES})
# The calls that suspend the game's code must be plain calls (src/platform/runner/BrowserLoop.h).
set_source_files_properties(src/platform/runner/BrowserLoop.cpp PROPERTIES COMPILE_OPTIONS -fno-exceptions)

# The icon is drawn at build time by the same tool as the desktop's, run by Node.js with the
# real file system (NODERAWFS): 192 and 512 pixels for the web app manifest, 32 for the tab.
# Compiled at once, not fetched: this Emscripten's fetch of a file path fails in Node.js 18+.
add_executable(make_icon tools/make_icon.cpp)
target_compile_options(make_icon PRIVATE ${FOOTBALL_WARNINGS})
target_link_libraries(make_icon PRIVATE platform)
target_link_options(make_icon PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0)
set(FOOTBALL_WEB_ICONS)
foreach(size 32 192 512)
  set(icon ${CMAKE_BINARY_DIR}/icon-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND node $<TARGET_FILE:make_icon> ${icon} ${size} DEPENDS make_icon
    COMMENT "Drawing the ${size} px icon")
  list(APPEND FOOTBALL_WEB_ICONS ${icon})
endforeach()
add_custom_target(football_icons ALL DEPENDS ${FOOTBALL_WEB_ICONS})
