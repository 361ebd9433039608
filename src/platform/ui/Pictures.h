// Pictures: PNG files that UI images show, for what is not drawn by code (the level previews,
// rendered from the levels themselves by scripts/previews). An Image whose sprite is
// "picture:NAME" shows pictures/NAME.png of the scenes at its own size, stretched over the
// element. Depends on the data reader (DataFiles.h) and, in the .cpp only, stb_image.
//
// Contract:
//  - The pictures are read through the scenes' reader (set by SceneLibrary::install), so on
//    Android they come from the APK's assets; a NAME holds letters, digits, '_' and '-' only,
//    so a name never leaves the folder.
//  - picture(name) decodes the file once and keeps it until forgetPicture(name) (the UI forgets
//    a picture once it has uploaded it: its texture holds the pixels from then on, and a later
//    picture(name) decodes it again); a missing file, a file that is not a PNG or a name
//    outside the rule gives nullptr and one warning per name. The pixels are RGBA8, rows
//    top-first. A pointer picture() gave stays valid until its name is forgotten.
//  - Used on the main loop only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/files/DataFiles.h"

namespace engine::ui {

inline constexpr std::string_view kPicturePrefix = "picture:";

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

bool isPictureName(std::string_view sprite);
// Where pictures/NAME.png is read from; a new source forgets the pictures decoded so far.
void setPictureFiles(const DataFiles& files);
const Picture* picture(std::string_view sprite);
// Drops the decoded pixels of a picture that decoded (a failed one stays known, and warned about
// once); nothing for a name not decoded.
void forgetPicture(std::string_view sprite);
// How many decoded pictures are kept now.
size_t picturesKept();

}  // namespace engine::ui
