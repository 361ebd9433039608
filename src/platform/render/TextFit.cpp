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

// Whether every word of `text` (between spaces and line ends) fits on a line of `width` pixels
// at `px`: a rasterizer breaks a word that does not, in the middle.
bool wordsWhole(const std::string& text, int px, bool bold, int width, const TextMeasure& measure) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find_first_of(" \n", start), text.size());
    if (end > start && measure(text.substr(start, end - start), px, bold, 0).x > width) return false;
    start = end + 1;
  }
  return true;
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
  // A wrapping text is tried first with its words whole, then as the rasterizer breaks them; one
  // that does not wrap on one line, then with its lines broken.
  for (const bool whole : {true, false}) {
    const bool breakLines = wrap || !whole;
    for (int px : sizesToTry(std::max(1, pixelSize), smallest)) {
      if (wrap && whole && !wordsWhole(text, px, bold, width, measure)) continue;
      last = {px, breakLines ? width : 0, measure(text, px, bold, breakLines ? width : 0), false};
      if (inside(last.size)) {
        last.fits = true;
        return last;
      }
    }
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
