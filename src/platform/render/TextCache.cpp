// The renderer's text cache (see TextCache.h).
#include "platform/render/TextCache.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "platform/render/TextFit.h"

namespace engine::render {

bool TextCache::init(const std::string& fontPath, const std::string& boldFontPath, int keepFrames, Mips mips,
                     std::string* error) {
  keepFrames_ = keepFrames;
  mips_ = mips;
  raster_ = std::make_unique<TextRaster>();
  return raster_->init(fontPath, boldFontPath, error);
}

void TextCache::shutdown() {
  for (auto& [k, t] : entries_) glDeleteTextures(1, &t->tex);
  entries_.clear();
  raster_.reset();
}

const CachedText* TextCache::get(const std::string& s, int pixelSize, bool bold, int wrapWidth, AlignH align, bool mipmaps) {
  std::string key = s;
  key += '\x1f';
  key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "a" +
         std::to_string(static_cast<int>(align)) + (mipmaps ? "m" : "");
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second->lastUsed = frame_;
    return it->second->tex ? it->second.get() : nullptr;
  }
  auto c = std::make_unique<CachedText>();
  c->lastUsed = frame_;
  TextBitmap bmp = raster_->rasterize(s, pixelSize, bold, wrapWidth, align);
  ++stats_.textRasterizations;
  if (!bmp.empty()) {
    c->tex = makeTexture(bmp.width, bmp.height, bmp.rgba.data(), false, mipmaps ? mips_ : Mips::None);
    c->width = bmp.width;
    c->height = bmp.height;
    c->lineHeight = std::max(raster_->lineHeight(pixelSize, bold), 1);
  }
  const CachedText* out = c->tex ? c.get() : nullptr;
  entries_[key] = std::move(c);
  return out;
}

int TextCache::fittedSize(const std::string& s, int pixelSize, bool bold, int wrapWidth, int boxW, int boxH) {
  if (!raster_) return pixelSize;
  std::string key = s;
  key += '\x1f';
  key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "x" + std::to_string(boxW) + "x" +
         std::to_string(boxH);
  if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
  if (fitted_.size() > 4096) fitted_.clear();  // a text that changes every frame (a timer) must not grow it
  const int size = fitPixelSize(pixelSize, boxW, boxH, [&](int px) {
    // A wrapped text keeps the box's width as its wrap width: smaller, a line holds more words.
    const TextBitmap bmp = raster_->rasterize(s, px, bold, wrapWidth, AlignH::Left);
    return glm::ivec2(bmp.width, bmp.height);
  });
  fitted_.emplace(std::move(key), size);
  return size;
}

void TextCache::evict() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second->lastUsed > static_cast<uint64_t>(keepFrames_)) {
      if (it->second->tex) glDeleteTextures(1, &it->second->tex);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::render
