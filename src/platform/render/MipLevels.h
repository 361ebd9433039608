// The mip levels of an RGBA8 image made on the CPU, byte for byte as Mesa's llvmpipe makes them
// with glGenerateMipmap. llvmpipe makes them by drawing each level with a bilinear blit, whose
// shaders it compiles with LLVM the first time a process asks for mipmaps (about 45 ms on the
// development machine, before the first frame); the renderer makes the levels here instead.
// Pure CPU code; depends on the standard library.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::render {

struct MipLevel {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows in the order of the level above (GL's: bottom row first)
};

// Levels 1, 2, ... down to 1 x 1 of the w x h image `rgba` (level 0, not included), each
// max(1, size / 2) of the one above and made from it: per texel of the smaller level, a
// bilinear sample of the larger one at the texel's centre, horizontal first, with 8-bit weights
// rounded to the nearest 1/256 and each interpolation rounded, as llvmpipe's blit does (where a
// size is even this is the 2 x 2 mean, rounded per pair). Empty (nullopt) when some sample's
// weight lies so near a half step that the driver's float arithmetic could round it the other
// way (sizes such as 255 and 511, where the caller lets the driver make the levels), and for a
// size below 1.
std::optional<std::vector<MipLevel>> mipLevels(int width, int height, const uint8_t* rgba);

}  // namespace engine::render
