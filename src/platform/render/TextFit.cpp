// Shrinking a text to fit its box (see TextFit.h): a binary search over the sizes, since a text
// is never smaller at a larger size.
#include "platform/render/TextFit.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

int fitPixelSize(int pixelSize, int boxW, int boxH, const std::function<glm::ivec2(int size)>& measure) {
  if (pixelSize <= 1 || boxW <= 0 || boxH <= 0) return pixelSize;
  const auto fits = [&](int size) {
    const glm::ivec2 m = measure(size);
    return m.x <= boxW && m.y <= boxH;
  };
  if (fits(pixelSize)) return pixelSize;
  const int smallest = std::max(1, static_cast<int>(std::ceil(pixelSize * kSmallestFitShare)));
  // Invariant: `lo` fits or is the smallest allowed; every size above `hi` does not fit.
  int lo = smallest, hi = pixelSize - 1;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

}  // namespace engine::render
