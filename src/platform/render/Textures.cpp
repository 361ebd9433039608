// The renderer's textures (see Textures.h).
#include "platform/render/Textures.h"

#include <cstring>
#include <optional>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/render/MipLevels.h"

namespace engine::render {

uint32_t makeTexture(int w, int h, const uint8_t* rgbaTopFirst, bool repeat, Mips mips, bool blendLevels) {
  const size_t row = static_cast<size_t>(w) * 4;
  // GL's first row is the bottom of the image (uv v = 0).
  std::vector<uint8_t> bottomFirst(row * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    std::memcpy(bottomFirst.data() + static_cast<size_t>(y) * row, rgbaTopFirst + static_cast<size_t>(h - 1 - y) * row, row);
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  const GLint minFilter = blendLevels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips != Mips::None ? minFilter : GL_LINEAR);
  std::optional<std::vector<MipLevel>> levels;
  if (mips == Mips::Cpu) {
    if (const std::optional<LerpRounding> rounding = llvmpipeRounding()) levels = mipLevels(w, h, bottomFirst.data(), *rounding);
  }
  if (levels) {
    GLint level = 0;
    for (const MipLevel& l : *levels)
      glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, l.width, l.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, l.rgba.data());
  } else if (mips != Mips::None) {
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  return id;
}

void TextureStore::configure(bool software, bool cpuMips) {
  software_ = software;
  cpuMips_ = cpuMips && llvmpipeRounding().has_value();
}

TextureHandle TextureStore::add(int width, int height, const uint8_t* rgbaTopFirst, bool repeat) {
  // A software renderer samples one mip level bilinearly instead of blending two: that halves
  // the texel fetches of the stands and the net (about 0.5 ms of the demo frame on one core),
  // and on the crowd's fine grain and the net's regular mesh the step between levels does not
  // show in the game's views.
  const TextureHandle h = next_++;
  textures_[h] = makeTexture(width, height, rgbaTopFirst, repeat, mips(), blendLevels());
  return h;
}

void TextureStore::destroy(TextureHandle texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second);
  textures_.erase(it);
}

uint32_t TextureStore::glName(TextureHandle texture, uint32_t fallback) const {
  auto it = textures_.find(texture);
  return it == textures_.end() ? fallback : it->second;
}

void TextureStore::clear() {
  for (auto& [h, id] : textures_) glDeleteTextures(1, &id);
  textures_.clear();
}

}  // namespace engine::render
