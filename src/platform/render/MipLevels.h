// The mip levels of an RGBA8 image made on the CPU, byte for byte as Mesa's llvmpipe makes them
// with glGenerateMipmap. llvmpipe makes them by drawing each level with a bilinear blit, whose
// shaders it compiles with LLVM the first time a process asks for mipmaps (about 45 ms on the
// development machine, before the first frame); the renderer makes the levels here instead.
// The driver's code rounds its interpolations one way on x86-64 and another on arm64
// (docs/portability.md), so the arithmetic is chosen per processor.
// Pure CPU code; depends on the standard library.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::render {

// How each 8-bit interpolation between texels a and b with weight w (of b, in 1/256) is rounded.
enum class LerpRounding {
  Nearest,  // (a * (256 - w) + b * w + 128) >> 8: llvmpipe's SSE2 code, on x86-64
  Down,     // a + ((b - a) * w >> 8), the shift rounding towards minus infinity: its generic
            // code, on arm64
};

// The rounding llvmpipe uses on the processor the game is built for; empty on a processor where
// it has not been compared with the driver (the renderer lets the driver make the levels there).
std::optional<LerpRounding> llvmpipeRounding();

struct MipLevel {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows in the order of the level above (GL's: bottom row first)
};

// Levels 1, 2, ... down to 1 x 1 of the w x h image `rgba` (level 0, not included), each
// max(1, size / 2) of the one above and made from it: per texel of the smaller level, a
// bilinear sample of the larger one at the texel's centre, horizontal first, with 8-bit weights
// rounded to the nearest 1/256 and each interpolation rounded as `rounding` says, as llvmpipe's
// blit does (where both sizes are even: the mean of each row's pair, then of the two means, each
// rounded). Empty (nullopt) when some sample's
// weight lies so near a half step that the driver's float arithmetic could round it the other
// way (sizes such as 255 and 511, where the caller lets the driver make the levels), and for a
// size below 1.
std::optional<std::vector<MipLevel>> mipLevels(int width, int height, const uint8_t* rgba, LerpRounding rounding);

}  // namespace engine::render
