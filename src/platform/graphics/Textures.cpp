// Procedural textures by name (see Textures.h). Depends on the standard library, the engine core's NameTable and the debug log.
#include "platform/graphics/Textures.h"

#include <algorithm>
#include <string>

#include "platform/core/NameTable.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

NameTable<TextureKind>& textures() {
  // Built on the first call, so a texture can be registered even during another source file's
  // static initialization.
  static NameTable<TextureKind> table;
  return table;
}

// Clamping comes first because converting an out-of-range float to uint8_t is undefined. Adding
// 0.5 rounds to nearest: 0.5 becomes 128.
uint8_t byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void putTexel(std::vector<uint8_t>& img, int w, int x, int y, float r, float g, float b, float a) {
  // Four bytes per texel, row by row: in a 256-wide image, x 3 and y 2 start at byte 2060. Nothing
  // is bounds-checked, so x and y must lie inside the image.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4u;
  img[i] = byte(r);
  img[i + 1] = byte(g);
  img[i + 2] = byte(b);
  img[i + 3] = byte(a);
}

void registerTexture(std::string name, TextureKind kind) { textures().add(std::move(name), std::move(kind)); }

bool isTextureName(std::string_view name) { return textures().has(name); }

bool textureHasAlpha(std::string_view name) {
  const TextureKind* k = textures().find(name);
  return k && k->hasAlpha;
}

glm::ivec2 defaultTextureSize(std::string_view name) {
  const TextureKind* k = textures().find(name);
  return k ? k->size : glm::ivec2(256, 256);
}

std::vector<uint8_t> generateTexture(std::string_view name, int width, int height) {
  const TextureKind* k = textures().find(name);
  // A kind registered without a painter counts as unknown, since calling an empty std::function
  // would throw.
  if (!k || !k->paint) {
    warn("unknown texture '" + std::string(name) + "'");
    return {};
  }
  if (width < 1 || height < 1) return {};
  std::vector<uint8_t> img(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
  k->paint(img, width, height);
  return img;
}

}  // namespace engine
