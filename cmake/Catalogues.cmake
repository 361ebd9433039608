# The translations: each po/<code>.po is compiled by gettext's msgfmt (checked as it goes: a
# translation whose format differs from its English fails the build) and the compiled
# catalogues are written into one C++ file of byte arrays that the engine library builds in
# (src/platform/lang/Catalogues.h). Embedding works the same on the desktop, in the browser and
# on arm64, with no file to install or to preload. msgfmt runs on the build machine.
find_program(FOOTBALL_MSGFMT msgfmt REQUIRED)

file(GLOB FOOTBALL_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
list(SORT FOOTBALL_PO_FILES)
set(FOOTBALL_MO_FILES "")
foreach(po ${FOOTBALL_PO_FILES})
  get_filename_component(code ${po} NAME_WE)
  set(mo ${CMAKE_BINARY_DIR}/po/${code}.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
    COMMAND ${FOOTBALL_MSGFMT} --check-format -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${code} catalogue"
    VERBATIM)
  list(APPEND FOOTBALL_MO_FILES ${mo})
endforeach()

set(FOOTBALL_CATALOGUES_CPP ${CMAKE_BINARY_DIR}/generated/EmbeddedCatalogues.cpp)
add_custom_command(OUTPUT ${FOOTBALL_CATALOGUES_CPP}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${FOOTBALL_CATALOGUES_CPP} "-DCATALOGUES=${FOOTBALL_MO_FILES}"
    -P ${CMAKE_SOURCE_DIR}/cmake/EmbedCatalogues.cmake
  DEPENDS ${FOOTBALL_MO_FILES} ${CMAKE_SOURCE_DIR}/cmake/EmbedCatalogues.cmake
  COMMENT "Embedding the compiled catalogues"
  VERBATIM)
target_sources(platform PRIVATE ${FOOTBALL_CATALOGUES_CPP})
