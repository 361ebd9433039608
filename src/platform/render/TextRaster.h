// Text rasterized on the CPU with SDL2_ttf into RGBA images (white, coverage in alpha), for
// the renderer's UI and 3D text. No GL here. Depends on SDL2_ttf, the data reader
// (DataFiles.h: each font file is read once, whole, and every size is opened from memory) and
// RenderTypes.h. At most kMaxOpenFonts sizes are open at once: past them the one used longest
// ago is closed, and opened again when it is asked for (the same glyphs: no text changes).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/render/RenderTypes.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::render {

#if defined(__ANDROID__)
// Packaged in the APK as assets/fonts/ (docs/android.md): a relative name is an asset's.
inline constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFont = "fonts/DejaVuSans-Bold.ttf";
#else
// The system's fonts-dejavu-core package, a dependency of the game's package.
inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
#endif

// A rasterized text: `width` x `height` RGBA8 pixels, rows top-first, white with the glyph
// coverage in alpha. Empty (0 x 0) for an empty or blank text.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  bool empty() const { return width == 0 || height == 0; }
};

// Font sizes (regular and bold counted apart) open at once.
inline constexpr size_t kMaxOpenFonts = 8;

class TextRaster {
 public:
  TextRaster() = default;
  ~TextRaster();
  TextRaster(const TextRaster&) = delete;
  TextRaster& operator=(const TextRaster&) = delete;

  // Reads and opens the two fonts (paths, or asset names on Android); false with the reason
  // (naming the file) if either cannot be read or is not a font.
  bool init(const std::string& regularPath, const std::string& boldPath, std::string* error);
  bool ready() const { return initialised_; }

  // Renders `text` (UTF-8) at `pixelSize` (font size in pixels, 1..1000). With `wrapWidth` > 0
  // lines break at word boundaries to fit that many pixels; '\n' always breaks. `align` places
  // the lines of a multi-line text relative to each other.
  TextBitmap rasterize(const std::string& text, int pixelSize, bool bold, int wrapWidth, AlignH align);
  // The characters of `text` (UTF-8) that the font has no glyph for (they would show as boxes),
  // each once; empty when all are there or the SDL_ttf in use cannot say.
  std::u32string missingGlyphs(const std::string& text, bool bold);
  // Height of one line at that size, in pixels.
  int lineHeight(int pixelSize, bool bold);
  // How many font sizes are open now (at most kMaxOpenFonts).
  size_t openFonts() const { return fonts_.size(); }

 private:
  // The open font of that size (opened now if need be; valid until the next call).
  TTF_Font* font(int pixelSize, bool bold);
  TTF_Font* open(bool bold, int pixelSize);
  void closeAll();

  struct OpenFont {
    TTF_Font* font = nullptr;
    uint64_t used = 0;  // uses_ when it was last asked for
  };
  bool initialised_ = false;
  std::string paths_[2];
  std::string bytes_[2];           // the font files, kept while any font of them is open
  std::map<int, OpenFont> fonts_;  // key: size * 2 + bold
  uint64_t uses_ = 0;
};

}  // namespace engine::render
