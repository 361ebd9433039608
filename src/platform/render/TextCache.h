// The renderer's text cache: each distinct (text, pixel size, boldness, wrap width, alignment,
// mipmaps) is rasterized once (TextRaster, SDL2_ttf) into a texture and kept while it is
// drawn; entries unused for the set number of frames are freed. Colour is not part of an entry
// (text is tinted when drawn). Depends on GLES 3 and Textures.h (in the .cpp). Needs a current
// GL ES 3 context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/RenderStats.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/TextRaster.h"
#include "platform/render/Textures.h"

namespace engine::render {

struct CachedText {
  uint32_t tex = 0;           // GL name
  int width = 0, height = 0;  // pixels
  int lineHeight = 0;         // pixels of one line at the raster size
  uint64_t lastUsed = 0;      // frame
};

class TextCache {
 public:
  // Counts each rasterization in `stats.textRasterizations`.
  explicit TextCache(RenderStats& stats) : stats_(stats) {}
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Opens the fonts; false with the reason in `error`. Entries unused for `keepFrames` frames
  // are freed; mipmapped entries are made as `mips` says.
  bool init(const std::string& fontPath, const std::string& boldFontPath, int keepFrames, Mips mips, std::string* error);
  // Frees every texture and closes the fonts; the context must be current.
  void shutdown();

  // Starts a frame: what is looked up from now on counts as used in it.
  void beginFrame() { ++frame_; }
  // The texture of the text (rasterized now if it is not cached); null when it has no pixels.
  const CachedText* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, AlignH align, bool mipmaps);
  // The pixel size to draw the text at so that it fits `boxW` x `boxH` pixels (laid out with
  // `wrapWidth` as get() does): `pixelSize` when it fits, else as large as fits, shrunk at most
  // to half (TextFit.h). Worked out once per text, size and box; nothing is uploaded for it.
  int fittedSize(const std::string& text, int pixelSize, bool bold, int wrapWidth, int boxW, int boxH);
  // Frees the entries unused for more than the frames kept.
  void evict();
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  RenderStats& stats_;
  std::unique_ptr<TextRaster> raster_;
  std::unordered_map<std::string, std::unique_ptr<CachedText>> entries_;
  std::unordered_map<std::string, int> fitted_;  // fittedSize's answers, cleared when too many
  uint64_t frame_ = 0;
  int keepFrames_ = 120;
  Mips mips_ = Mips::Driver;
};

}  // namespace engine::render
