// The renderer's textures: RGBA8 images uploaded once, with their mip levels, and referred to
// by handle. Depends on GLES 3 and MipLevels.h (in the .cpp). Needs a current GL ES 3 context.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/render/RenderTypes.h"

namespace engine::render {

// How a texture's mip levels are made.
enum class Mips {
  None,
  Driver,  // glGenerateMipmap
  Cpu,     // mipLevels() with llvmpipe's rounding on this processor: the same bytes as the
           // driver's, without its blit shaders (MipLevels.h); the driver's where it is unknown
};

// A new GL texture of w x h RGBA8 pixels (`rgbaTopFirst`, first row = top of the image), bound
// to GL_TEXTURE_2D. `repeat` wraps uvs outside 0..1, else clamps. With mipmaps, `blendLevels`
// blends the two nearest levels, else one level is sampled bilinearly; without, bilinear.
uint32_t makeTexture(int width, int height, const uint8_t* rgbaTopFirst, bool repeat, Mips mips, bool blendLevels = true);

// The textures uploaded by handle (0 is never one), and how the context samples them best.
class TextureStore {
 public:
  // `software`: the context is a software rasterizer (cheaper filtering); `cpuMips`: llvmpipe,
  // whose mip levels are made on the CPU on the processors whose rounding of the driver's is
  // known (llvmpipeRounding()), by the driver elsewhere.
  void configure(bool software, bool cpuMips);
  // A mipmapped texture (see makeTexture); the caller has checked the size and the pixels.
  TextureHandle add(int width, int height, const uint8_t* rgbaTopFirst, bool repeat);
  void destroy(TextureHandle texture);
  // The GL name of `texture`, or `fallback` when it is unknown.
  uint32_t glName(TextureHandle texture, uint32_t fallback) const;
  // Deletes every texture; the context must be current.
  void clear();

  // How the renderer's own mipmapped textures are made and sampled.
  Mips mips() const { return cpuMips_ ? Mips::Cpu : Mips::Driver; }
  bool blendLevels() const { return !software_; }

 private:
  std::unordered_map<TextureHandle, uint32_t> textures_;
  uint32_t next_ = 1;
  bool software_ = false;
  bool cpuMips_ = false;
};

}  // namespace engine::render
