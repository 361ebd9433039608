// The renderer's UI pass: the frame's UI items (rectangles, text) drawn in their order over the
// letterboxed logical screen, with the flat draws. Consecutive wholly filled quads with the
// same texture go out as one draw, each quad's colour in its vertices: a software rasterizer
// pays for every draw's set-up, and a HUD is mostly plain rectangles and round sprites side by
// side. Depends on GLES 3 (in the .cpp), FlatDrawer, TextCache and Textures.h.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/FrameDamage.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/TextFit.h"

namespace engine::render {

class FlatDrawer;
class TextCache;
class TextureStore;

class UiPass {
 public:
  UiPass(FlatDrawer& flat, TextCache& texts, const TextureStore& textures) : flat_(flat), texts_(texts), textures_(textures) {}

  // Draws `ui` into `box` (the bound framebuffer's letterboxed screen) without depth, blending
  // by alpha; leaves the depth mask on and the scissor test on the box. Each text is drawn in the
  // language in use (tr()) and fitted into its rectangle (TextFit.h). With `clip` (viewport
  // pixels), only that part of the box is drawn, and quads wholly outside it are not sent.
  void draw(const std::vector<UiItem>& ui, const Letterbox& box, const PixelRect* clip = nullptr);

 private:
  // Where and at what size `t` showing `shown` is drawn; fits are kept by text, size and box.
  PlacedText place(const UiText& t, const std::string& shown, float scale);

  FlatDrawer& flat_;
  TextCache& texts_;
  const TextureStore& textures_;
  std::unordered_map<std::string, FittedText> fits_;
};

}  // namespace engine::render
