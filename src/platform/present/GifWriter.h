// Animated GIF pictures (a goal to share): frames of RGBA pixels, top row first, encoded as one
// looping GIF89a with giflib, into memory or a file. Every frame is mapped to one fixed palette of 252 colours (6 reds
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

// Encodes the frames into `out` (replaced); an error text when it cannot (no frames, a frame of
// the wrong size, a build without giflib, or a result larger than `maxBytes`, then `out` is empty).
std::optional<std::string> encodeGif(const GifFrames& frames, std::uintmax_t maxBytes, std::vector<uint8_t>& out);
// Writes a picture's bytes to `file`, readable by anyone; an error text when it cannot (a file
// half written is removed).
std::optional<std::string> writePictureFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
// Encodes the frames and writes them to `file`, readable by anyone; an error text when it
// cannot (encodeGif's reasons, or the file; a file half written is removed).
std::optional<std::string> writeGif(const GifFrames& frames, const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace engine
