// The score lights' sprites (see LightSprites.h).
#include "content/LightSprites.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/ui/Sprites.h"

namespace game {

namespace {

namespace ui = engine::ui;

// The marks' colour: dark enough that a tint leaves them dark.
constexpr glm::vec3 kMark{0.07f, 0.07f, 0.08f};

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - a - ab * t);
}

// A white disc with `mark` (a signed distance in pixels) drawn over it in kMark.
glm::vec4 markedDisc(glm::vec2 p, float R, float mark) {
  const glm::vec4 disc{1.0f, 1.0f, 1.0f, ui::spriteCover(glm::length(p) - R)};
  return ui::spriteBlend(disc, kMark, ui::spriteCover(mark) * disc.a);
}

glm::vec4 tick(glm::vec2 p, float w, float h) {
  const float R = ui::spriteRadius(w, h);
  const glm::vec2 a{-0.45f * R, 0.02f * R}, b{-0.13f * R, -0.32f * R}, c{0.47f * R, 0.36f * R};
  return markedDisc(p, R, std::min(segment(p, a, b), segment(p, b, c)) - 0.12f * R);
}

glm::vec4 cross(glm::vec2 p, float w, float h) {
  const float R = ui::spriteRadius(w, h);
  const float s = 0.36f * R;
  const float d = std::min(segment(p, {-s, -s}, {s, s}), segment(p, {-s, s}, {s, -s}));
  return markedDisc(p, R, d - 0.11f * R);
}

}  // namespace

void registerLightSprites() {
  ui::registerSprite("light_goal", {tick, false});
  ui::registerSprite("light_miss", {cross, false});
}

}  // namespace game
