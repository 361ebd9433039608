// A well-mixed hash of a grid point (a texel, a mesh vertex) and a salt, for the procedural
// textures and meshes: the same point and salt always give the same value, neighbours look
// unrelated. Header only, no dependencies.
#pragma once

#include <cstdint>

namespace engine::render {

// In [0, 1).
inline float gridHash01(uint32_t x, uint32_t y, uint32_t salt) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ salt * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return static_cast<float>(h >> 8) / 16777216.0f;
}

}  // namespace engine::render
