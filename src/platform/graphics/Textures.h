// Procedural textures for mesh renderers, by name: the game ships no image files, and registers
// a painter for each texture it uses (registerTexture). Pure functions of their arguments, no
// GL. Depends on the standard library and the debug log (and, in the .cpp, the engine core's NameTable).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// How a named texture is made.
struct TextureKind {
  // Fills `rgba` (w x h RGBA8 texels, already sized, zeroed; first row = top of the image).
  std::function<void(std::vector<uint8_t>& rgba, int w, int h)> paint;
  glm::ivec2 size{256, 256};  // the size the frame builder's texture cache makes it at
  bool hasAlpha = false;      // whether it has see-through texels
};
// Adds a texture name (or replaces the painter of that name).
void registerTexture(std::string name, TextureKind kind);

// w x h RGBA8 pixels, first row = top of the image (as Renderer::uploadTexture takes them).
// Empty for an unknown name or a size below 1 (an unknown name is warned about).
std::vector<uint8_t> generateTexture(std::string_view name, int width, int height);
// Whether the name is a registered texture.
bool isTextureName(std::string_view name);
// Whether the texture has see-through texels.
bool textureHasAlpha(std::string_view name);
// The size the frame builder's texture cache makes each texture at, in pixels (256 x 256 for
// an unknown name).
glm::ivec2 defaultTextureSize(std::string_view name);

// Writes one texel of a w-wide RGBA8 image from components in 0..1 (clamped, rounded): for painters.
void putTexel(std::vector<uint8_t>& img, int w, int x, int y, float r, float g, float b, float a);

}  // namespace engine
