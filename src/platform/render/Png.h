// PNG files of rendered frames. Depends on stb_image_write (the only file that holds its
// implementation is Png.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

// Writes w x h RGBA8 pixels, rows top-first, as a PNG. False with the reason in `error` (when
// not null) if the size does not match the data or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaTopFirst,
              std::string* error = nullptr);

}  // namespace engine::render
