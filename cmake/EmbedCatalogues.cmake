# Writes OUTPUT, a C++ file that defines engine::lang::embeddedCatalogues() over the bytes of
# the .mo files listed in CATALOGUES (run by cmake -P from cmake/Catalogues.cmake).
set(body "")
set(table "")
set(index 0)
foreach(mo ${CATALOGUES})
  get_filename_component(code ${mo} NAME_WE)
  file(READ ${mo} hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(([^,]*,){24})" "\\1\n    " bytes "${bytes}")
  string(APPEND body "const char kCatalogue${index}[] = {\n    ${bytes}0};\n")
  string(APPEND table "      {\"${code}\", std::string_view(kCatalogue${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Written by cmake/EmbedCatalogues.cmake from the compiled po/ catalogues; not edited by hand.
#include \"platform/lang/Catalogues.h\"

namespace engine::lang {

namespace {
${body}}  // namespace

const std::vector<EmbeddedCatalogue>& embeddedCatalogues() {
  static const std::vector<EmbeddedCatalogue> all = {
${table}  };
  return all;
}

}  // namespace engine::lang
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
