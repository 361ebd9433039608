// Text rasterization with SDL2_ttf (see TextRaster.h). Depends on SDL2 surfaces, SDL2_ttf and
// the data reader. SDL2_ttf (with the font engine and the text shaper it links) is loaded by the
// first init(), not linked: a headless run that draws no frame measures and rasterizes no text.
#include "platform/render/TextRaster.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/files/DataFiles.h"
#include "platform/files/SharedLibrary.h"

namespace engine::render {

namespace {

// The SDL_ttf functions used here, found in the library when it is loaded.
struct TtfLibrary {
  decltype(&TTF_Init) init = nullptr;
  decltype(&TTF_Quit) quit = nullptr;
  decltype(&TTF_OpenFontRW) openFontRW = nullptr;
  decltype(&TTF_CloseFont) closeFont = nullptr;
  decltype(&TTF_FontLineSkip) fontLineSkip = nullptr;
  decltype(&TTF_SetFontWrappedAlign) setFontWrappedAlign = nullptr;
  decltype(&TTF_RenderUTF8_Blended_Wrapped) renderBlendedWrapped = nullptr;
  decltype(&TTF_GlyphIsProvided32) glyphIsProvided32 = nullptr;  // optional (SDL_ttf 2.0.18 on)
};

TtfLibrary g_ttf;

// Loads SDL_ttf once for the process; an empty string when it is there, else why not.
std::string loadTtf() {
  static const std::string failure = [] {
    static SharedLibrary lib(sdlLibraryFile("SDL2_ttf").c_str());
    TtfLibrary t;
    const bool all = lib.find("TTF_Init", t.init) && lib.find("TTF_Quit", t.quit) && lib.find("TTF_OpenFontRW", t.openFontRW) &&
                     lib.find("TTF_CloseFont", t.closeFont) && lib.find("TTF_FontLineSkip", t.fontLineSkip) &&
                     lib.find("TTF_SetFontWrappedAlign", t.setFontWrappedAlign) &&
                     lib.find("TTF_RenderUTF8_Blended_Wrapped", t.renderBlendedWrapped);
    if (!all) return lib.error();
    lib.find("TTF_GlyphIsProvided32", t.glyphIsProvided32);
    g_ttf = t;
    return std::string();
  }();
  return failure;
}

}  // namespace

TextRaster::~TextRaster() {
  closeAll();
  if (initialised_) g_ttf.quit();
}

void TextRaster::closeAll() {
  for (auto& [key, open] : fonts_) g_ttf.closeFont(open.font);
  fonts_.clear();
}

bool TextRaster::init(const std::string& regularPath, const std::string& boldPath, std::string* error) {
  if (std::string why = loadTtf(); !why.empty()) {
    if (error) *error = "SDL_ttf could not start: " + why;
    return false;
  }
  if (g_ttf.init() != 0) {
    if (error) *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
    return false;
  }
  paths_[0] = regularPath;
  paths_[1] = boldPath;
  for (int bold = 0; bold < 2; ++bold) {
    std::string err;
    auto bytes = readAppFile(paths_[bold], &err);
    if (bytes) bytes_[bold] = std::move(*bytes);
    TTF_Font* f = bytes ? open(bold != 0, 16) : nullptr;
    if (!f) {
      if (error) *error = "cannot load the font " + (bytes ? paths_[bold] + ": " + TTF_GetError() : err);
      closeAll();
      bytes_[0].clear();
      bytes_[1].clear();
      g_ttf.quit();
      return false;
    }
    fonts_[16 * 2 + bold] = {f, ++uses_};
  }
  initialised_ = true;
  return true;
}

TTF_Font* TextRaster::font(int pixelSize, bool bold) {
  if (!initialised_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1000);
  const int key = pixelSize * 2 + (bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) {
    it->second.used = ++uses_;
    return it->second.font;
  }
  TTF_Font* f = open(bold, pixelSize);
  if (!f) return nullptr;
  // Past the cap the size used longest ago is closed (opened again when it is asked for).
  if (fonts_.size() >= kMaxOpenFonts) {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                   [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    g_ttf.closeFont(oldest->second.font);
    fonts_.erase(oldest);
  }
  fonts_[key] = {f, ++uses_};
  return f;
}

TTF_Font* TextRaster::open(bool bold, int pixelSize) {
  const std::string& bytes = bytes_[bold ? 1 : 0];
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return rw ? g_ttf.openFontRW(rw, 1, pixelSize) : nullptr;  // the font closes `rw`
}

int TextRaster::lineHeight(int pixelSize, bool bold) {
  TTF_Font* f = font(pixelSize, bold);
  return f ? g_ttf.fontLineSkip(f) : 0;
}

std::u32string TextRaster::missingGlyphs(const std::string& text, bool bold) {
  std::u32string out;
  TTF_Font* f = font(16, bold);
  if (!f || !g_ttf.glyphIsProvided32) return out;
  for (size_t i = 0; i < text.size();) {
    // UTF-8: the lead byte says how many continuation bytes follow.
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += static_cast<size_t>(extra) + 1;
    if (c != U'\n' && !g_ttf.glyphIsProvided32(f, c) && out.find(c) == std::u32string::npos) out += c;
  }
  return out;
}

TextBitmap TextRaster::rasterize(const std::string& text, int pixelSize, bool bold, int wrapWidth, AlignH align) {
  TextBitmap out;
  TTF_Font* f = font(pixelSize, bold);
  if (!f || text.find_first_not_of(" \t\r\n") == std::string::npos) return out;
  g_ttf.setFontWrappedAlign(f, align == AlignH::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == AlignH::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                         : TTF_WRAPPED_ALIGN_RIGHT);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = g_ttf.renderBlendedWrapped(f, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)));
  if (!s) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return out;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4,
                src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), static_cast<size_t>(out.width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace engine::render
