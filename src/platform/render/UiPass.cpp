// The renderer's UI pass (see UiPass.h).
#include "platform/render/UiPass.h"

#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/lang/Language.h"
#include "platform/render/FlatDrawer.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextFit.h"
#include "platform/render/Textures.h"

namespace engine::render {

namespace {

// Quads gathered for one draw while they share a texture (see UiPass.h).
class QuadBatch {
 public:
  // `clip`: the part of the box drawn (box pixels, x0 y0 x1 y1); quads wholly outside are dropped.
  QuadBatch(FlatDrawer& flat, const glm::mat4& proj, const glm::vec4& clip) : flat_(flat), proj_(proj), clip_(clip) {}

  bool outside(float x0, float y0, float x1, float y1) const {
    return x1 < clip_.x || x0 > clip_.z || y1 < clip_.y || y0 > clip_.w;
  }
  void add(float x0, float y0, float x1, float y1, uint32_t texture, const glm::vec4& color) {
    if (outside(x0, y0, x1, y1)) return;
    if (!vertices_.empty() && texture != texture_) flush();
    texture_ = texture;
    const uint32_t b = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({{x0, y0, 0}, {0, 0}, color});
    vertices_.push_back({{x1, y0, 0}, {1, 0}, color});
    vertices_.push_back({{x1, y1, 0}, {1, 1}, color});
    vertices_.push_back({{x0, y1, 0}, {0, 1}, color});
    indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  void flush() {
    if (!vertices_.empty()) flat_.draw(vertices_, indices_, proj_, texture_, glm::vec4(1.0f), 0, 1.0f);
    clear();
  }
  // A partial fill has a program of its own: drawn alone, in its place.
  void drawAlone(float x0, float y0, float x1, float y1, uint32_t texture, const UiRect& r) {
    if (outside(x0, y0, x1, y1)) return;
    flush();
    add(x0, y0, x1, y1, texture, glm::vec4(1.0f));
    flat_.draw(vertices_, indices_, proj_, texture, r.color, static_cast<int>(r.fillMethod) + 1, r.fill);
    clear();
  }

 private:
  void clear() {
    vertices_.clear();
    indices_.clear();
  }

  FlatDrawer& flat_;
  const glm::mat4 proj_;
  const glm::vec4 clip_;
  std::vector<FlatVertex> vertices_;
  std::vector<uint32_t> indices_;
  uint32_t texture_ = 0;
};

void addRect(const UiRect& r, float s, uint32_t texture, QuadBatch& batch) {
  const float x0 = r.rect.x * s, y0 = r.rect.y * s, x1 = (r.rect.x + r.rect.z) * s, y1 = (r.rect.y + r.rect.w) * s;
  if (r.fill >= 1.0f) batch.add(x0, y0, x1, y1, texture, r.color);
  else batch.drawAlone(x0, y0, x1, y1, texture, r);
}

void addText(const UiText& t, const PlacedText& placed, const CachedText& c, QuadBatch& batch) {
  const float x = placed.rect.x, y = placed.rect.y;
  const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
  if (t.shadow) {
    // The same glyphs in black under the text (one draw with it: the same texture).
    const float d = std::max(1.0f, std::round(0.06f * placed.fit.pixelSize));
    batch.add(x + d, y - d, x + w + d, y + h - d, c.tex, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f * t.color.a));
  }
  batch.add(x, y, x + w, y + h, c.tex, t.color);
}

}  // namespace

void UiPass::draw(const std::vector<UiItem>& ui, const Letterbox& box, const PixelRect* clip) {
  if (ui.empty() || box.width <= 0) return;
  const PixelRect area =
      clip ? intersect(*clip, {box.x, box.y, box.width, box.height}) : PixelRect{box.x, box.y, box.width, box.height};
  if (area.empty()) return;
  glViewport(box.x, box.y, box.width, box.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(area.x, area.y, area.width, area.height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  blendAlpha();
  const float s = box.scale;
  const glm::vec4 local(static_cast<float>(area.x - box.x), static_cast<float>(area.y - box.y),
                        static_cast<float>(area.x - box.x + area.width), static_cast<float>(area.y - box.y + area.height));
  QuadBatch batch(flat_, glm::ortho(0.0f, static_cast<float>(box.width), 0.0f, static_cast<float>(box.height), -1.0f, 1.0f),
                  local);
  for (const UiItem& item : ui) {
    if (const UiRect* r = std::get_if<UiRect>(&item)) {
      if (r->fill <= 0.0f || r->rect.z <= 0.0f || r->rect.w <= 0.0f) continue;
      const uint32_t white = flat_.white();
      addRect(*r, s, r->texture ? textures_.glName(r->texture, white) : white, batch);
    } else if (const UiText* t = std::get_if<UiText>(&item)) {
      if (t->size <= 0.0f) continue;
      const std::string shown = t->translate ? tr(t->text) : t->text;
      const PlacedText placed = place(*t, shown, s);
      if (const CachedText* c = texts_.get(shown, placed.fit.pixelSize, t->bold, placed.fit.wrapWidth, t->alignH, false))
        addText(*t, placed, *c, batch);
    }
  }
  batch.flush();
  glDepthMask(GL_TRUE);
}

PlacedText UiPass::place(const UiText& t, const std::string& shown, float scale) {
  std::string key = shown;
  for (float v : {t.size * scale, t.rect.z * scale, t.rect.w * scale, t.grown})
    key += '\x1f' + std::to_string(std::lround(v * 16.0f));
  key += t.bold ? 'b' : 'r';
  key += t.wrap ? 'w' : 'n';
  auto it = fits_.find(key);
  if (it == fits_.end()) {
    if (fits_.size() > 4096) fits_.clear();  // bounded: a screen holds a few hundred texts at most
    const TextMeasure measure = [this, &t](const std::string& text, int px, bool bold, int wrap) {
      const CachedText* c = texts_.get(text, px, bold, wrap, t.alignH, false);
      return c ? glm::ivec2(c->width, c->height) : glm::ivec2(0);
    };
    it = fits_
             .emplace(key, fitText(shown, std::max(1, static_cast<int>(std::lround(t.size * scale))), t.bold, t.wrap,
                                   {t.rect.z * scale, t.rect.w * scale}, measure, smallestFitSize(t, scale)))
             .first;
  }
  // The fit is kept; where it goes is worked out again (the rectangle may have moved).
  return placeFitted(t, it->second, scale);
}

}  // namespace engine::render
