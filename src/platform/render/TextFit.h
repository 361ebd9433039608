// Shrinking a text to fit its box: the largest pixel size, at most the size asked for, at which
// the text's laid-out size fits in the box. No GL, no fonts: the caller passes how to measure
// (TextCache::fittedSize measures with TextRaster). Depends on the standard library and GLM.
#pragma once

#include <functional>

#include <glm/vec2.hpp>

namespace engine::render {

// A text never shrinks below this share of the size asked for: past that it is better read
// running over its box than not read at all.
inline constexpr float kSmallestFitShare = 0.5f;

// `measure(size)` is the text's width and height in pixels at that pixel size. Returns
// `pixelSize` when the text fits `boxW` x `boxH` at it (or the box has no area), else the
// largest smaller size that fits, and the smallest allowed size when none does.
int fitPixelSize(int pixelSize, int boxW, int boxH, const std::function<glm::ivec2(int size)>& measure);

}  // namespace engine::render
