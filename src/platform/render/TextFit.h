// Fitting a text into its box: the size and line width to draw it with so that it stays inside
// the rectangle in any language and at any text scale. Pure layout over a measuring function
// (the renderer measures with the rasterizer it draws with; tests measure the same way without
// a GL context). Depends on GLM and the standard library.
//
// The rule: the text at its own size, wrapped when it wraps, if that fits; else the largest size
// down to kMinFitScale of it that fits, a wrapping text with each word whole on its line; else
// the same again with lines broken at the box's width (a word longer than the line broken in
// it); else the smallest size tried (the best there is).
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderTypes.h"

namespace engine::render {

// The smallest part of its own size a text is shrunk to.
inline constexpr float kMinFitScale = 0.55f;

// The pixel size of a text drawn at `pixelSize`, wrapped at `wrapWidth` pixels (0: no wrap).
using TextMeasure = std::function<glm::ivec2(const std::string& text, int pixelSize, bool bold, int wrapWidth)>;

struct FittedText {
  int pixelSize = 0;
  int wrapWidth = 0;   // 0: one line per '\n'
  glm::ivec2 size{0};  // as measured
  bool fits = false;   // inside the box
};

// How to draw `text` (asked at `pixelSize`, wrapping at the box's width when `wrap`) inside a box
// of `box` pixels, shrinking it no smaller than `smallest` pixels (0: kMinFitScale of pixelSize).
FittedText fitText(const std::string& text, int pixelSize, bool bold, bool wrap, glm::vec2 box, const TextMeasure& measure,
                   int smallest = 0);
// The smallest pixel size `t` may be fitted at on a screen of `scale` pixels per logical pixel:
// kMinFitScale of the size it was authored at (its size without the player's larger text).
int smallestFitSize(const UiText& t, float scale);

// A UI text as it is drawn: fitted into its rectangle and placed there by its alignment.
struct PlacedText {
  FittedText fit;
  glm::vec4 rect{0.0f};  // where its pixels go: x, y (bottom-left), width, height, in pixels
};

// Places `t`, showing `shown` (its text as the language in use says it), on a screen drawn at
// `scale` pixels per logical pixel; positions are rounded to whole pixels as drawn.
PlacedText placeText(const UiText& t, const std::string& shown, float scale, const TextMeasure& measure);
// The same for a fit already made.
PlacedText placeFitted(const UiText& t, const FittedText& fit, float scale);

}  // namespace engine::render
