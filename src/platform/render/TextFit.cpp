// Fitting a text into its box (see TextFit.h).
#include "platform/render/TextFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::render {

namespace {

// The sizes tried, largest first: the size itself, then about 8 % smaller each step, down to the
// smallest allowed.
std::vector<int> sizesToTry(int pixelSize, int smallest) {
  std::vector<int> out{pixelSize};
  if (smallest <= 0) smallest = static_cast<int>(std::ceil(pixelSize * kMinFitScale));
  smallest = std::clamp(smallest, 1, pixelSize);
  for (int s = pixelSize; s > smallest;) {
    s = std::max(smallest, std::min(s - 1, static_cast<int>(std::floor(s * 0.92f))));
    out.push_back(s);
  }
  return out;
}

}  // namespace

int smallestFitSize(const UiText& t, float scale) {
  const float authored = t.size / std::max(t.grown, 1.0f);
  return std::max(1, static_cast<int>(std::ceil(authored * scale * kMinFitScale)));
}

FittedText fitText(const std::string& text, int pixelSize, bool bold, bool wrap, glm::vec2 box, const TextMeasure& measure,
                   int smallest) {
  const int width = std::max(1, static_cast<int>(std::floor(box.x)));
  const auto inside = [&](glm::ivec2 s) { return s.x <= box.x + 0.5f && s.y <= box.y + 0.5f; };
  FittedText last;
  for (const bool breakLines : {wrap, true}) {
    for (int px : sizesToTry(std::max(1, pixelSize), smallest)) {
      last = {px, breakLines ? width : 0, measure(text, px, bold, breakLines ? width : 0), false};
      if (inside(last.size)) {
        last.fits = true;
        return last;
      }
    }
    if (wrap) break;  // a wrapping text was tried with its lines broken already
  }
  return last;
}

PlacedText placeFitted(const UiText& t, const FittedText& fit, float scale) {
  const float rx = t.rect.x * scale, ry = t.rect.y * scale, rw = t.rect.z * scale, rh = t.rect.w * scale;
  const float w = static_cast<float>(fit.size.x), h = static_cast<float>(fit.size.y);
  float x = t.alignH == AlignH::Left ? rx : t.alignH == AlignH::Center ? rx + (rw - w) * 0.5f : rx + rw - w;
  float y = t.alignV == AlignV::Bottom ? ry : t.alignV == AlignV::Middle ? ry + (rh - h) * 0.5f : ry + rh - h;
  return {fit, {std::round(x), std::round(y), w, h}};  // whole pixels keep glyphs crisp
}

PlacedText placeText(const UiText& t, const std::string& shown, float scale, const TextMeasure& measure) {
  const int px = std::max(1, static_cast<int>(std::lround(t.size * scale)));
  return placeFitted(
      t, fitText(shown, px, t.bold, t.wrap, {t.rect.z * scale, t.rect.w * scale}, measure, smallestFitSize(t, scale)), scale);
}

}  // namespace engine::render
