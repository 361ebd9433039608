// Animated GIF pictures (a goal to share): frames of RGBA pixels, top row first, written as one
// looping GIF89a with giflib. Every frame is mapped to one fixed palette of 252 colours (6 reds
// x 7 greens x 6 blues, the nearest of each), so equal pixels stay equal from frame to frame and
// the picture compresses well. Depends on giflib (in the .cpp only).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct GifFrames {
  int width = 0, height = 0;
  int delayCentiseconds = 10;              // each frame's time on screen
  std::vector<std::vector<uint8_t>> rgba;  // width * height * 4 bytes each, top row first
};

// Writes the frames to `file`; an error text when it cannot (no frames, a frame of the wrong
// size, the file, or a result larger than `maxBytes`, which is then removed).
std::optional<std::string> writeGif(const GifFrames& frames, const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace engine
