// Pictures: PNG files that UI images show, for what is not drawn by code (the level previews,
// rendered from the levels themselves by scripts/previews). An Image whose sprite is
// "picture:NAME" shows <picture folder>/NAME.png at its own size, stretched over the element.
// Depends on the standard library and, in the .cpp only, stb_image.
//
// Contract:
//  - The picture folder is the scenes folder's "pictures" (set by SceneLibrary::install); a
//    NAME holds letters, digits, '_' and '-' only, so a name never leaves the folder.
//  - picture(name) decodes the file once and keeps it for the run; a missing file, a file that
//    is not a PNG or a name outside the rule gives nullptr and one warning per name. The
//    pixels are RGBA8, rows top-first.
//  - Used on the main loop only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace engine::ui {

inline constexpr std::string_view kPicturePrefix = "picture:";

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

bool isPictureName(std::string_view sprite);
void setPictureFolder(const std::filesystem::path& folder);
const Picture* picture(std::string_view sprite);

}  // namespace engine::ui
