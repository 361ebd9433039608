// Procedural textures for mesh renderers: the game ships no image files. Pure functions of
// their arguments (a hash of the pixel position stands in for noise), no GL. Depends on the
// standard library and the debug log.
//
// Names:
//   "grass"  the pitch: mown stripes of two greens in bands along the image's rows (across the
//            "plane" mesh's Z axis: one band per tenth of the image), with fine grain; opaque.
//   "net"    a goal net: a square mesh of white cords on fully transparent texels, 32 cells
//            across; draw with a colour alpha below 1 (see FrameBuilder.h) and doubleSided.
//   "crowd"  a stand of spectators seen from afar: rows of small dots in shirt and skin
//            colours on dark seats; opaque.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// w x h RGBA8 pixels, first row = top of the image (as Renderer::uploadTexture takes them).
// Empty for an unknown name or a size below 1 (an unknown name is warned about).
std::vector<uint8_t> generateTexture(std::string_view name, int width, int height);
// Whether the name is one of the textures above.
bool isTextureName(std::string_view name);
// Whether the texture has see-through texels ("net").
bool textureHasAlpha(std::string_view name);
// The size the frame builder's texture cache makes each texture at, in pixels.
glm::ivec2 defaultTextureSize(std::string_view name);

}  // namespace engine
