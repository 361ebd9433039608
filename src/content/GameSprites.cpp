// The game's sprites (see GameSprites.h).
#include "content/GameSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "content/LightSprites.h"
#include "content/MenuSprites.h"
#include "platform/ui/Sprites.h"

namespace game {

namespace {

namespace ui = engine::ui;

// Draws the coin and football as shapes computed point by point from signed distances, and
// registers them with the engine's sprite table. Each drawing function turns distances into
// coverage with spriteCover and stacks colours with spriteBlend. The upper layers are multiplied
// by the outline's coverage, so they cannot spill past the silhouette. The coloured footballs
// reuse the plain one and multiply its colour, and registering these sprites also registers the
// menus' sprites.
constexpr float kPi = 3.14159265358979f;

// Corners start at the top when `turn` is 0 and go clockwise in steps of 72 degrees: 90, 18, -54
// and so on.
std::array<glm::vec2, 5> pentagon(glm::vec2 centre, float radius, float turn) {
  std::array<glm::vec2, 5> v{};
  for (size_t i = 0; i < 5; ++i) {
    float a = turn + kPi / 2.0f - static_cast<float>(i) * 2.0f * kPi / 5.0f;
    v[i] = centre + radius * glm::vec2(std::cos(a), std::sin(a));
  }
  return v;
}

glm::vec4 coin(glm::vec2 p, float w, float h) {
  const float R = ui::spriteRadius(w, h);
  float d = glm::length(p);
  float a = ui::spriteCover(d - R);
  glm::vec3 rim{0.78f, 0.55f, 0.08f};
  glm::vec3 face{1.0f, 0.84f, 0.25f};
  // Light from the top-left across the face.
  float light = std::clamp(0.5f + 0.5f * glm::dot(p / R, glm::normalize(glm::vec2(-1.0f, 1.0f))), 0.0f, 1.0f);
  // Inside the coin `light` runs from 0 at the bottom-right edge to 1 at the top-left, so the
  // rim's brightness goes from 0.85 to 1.1.
  glm::vec4 c = {rim * (0.85f + 0.25f * light), a};
  c = ui::spriteBlend(c, face * (0.85f + 0.2f * light), ui::spriteCover(d - R * 0.8f) * a);
  // A raised centre ring.
  float ring = std::abs(d - R * 0.55f) - R * 0.035f;
  c = ui::spriteBlend(c, rim, ui::spriteCover(ring) * 0.8f * a);
  return c;
}

glm::vec4 ball(glm::vec2 p, float w, float h) {
  const float R = ui::spriteRadius(w, h);
  float d = glm::length(p);
  float a = ui::spriteCover(d - R);
  glm::vec4 c{1.0f, 1.0f, 1.0f, a};
  glm::vec3 patch{0.08f, 0.08f, 0.1f};
  float patches = ui::polygonDistance(p, pentagon({0.0f, 0.0f}, R * 0.3f, 0.0f));
  for (int i = 0; i < 5; ++i) {
    float ang = kPi / 2.0f + kPi / 5.0f + static_cast<float>(i) * 2.0f * kPi / 5.0f;
    glm::vec2 at = R * 0.85f * glm::vec2(std::cos(ang), std::sin(ang));
    patches = std::min(
        patches, ui::polygonDistance(p, pentagon(at, R * 0.3f, kPi / 5.0f + static_cast<float>(i) * 2.0f * kPi / 5.0f + kPi)));
  }
  c = ui::spriteBlend(c, patch, ui::spriteCover(patches) * a);
  // A soft shadow towards the bottom-right and a dark outline.
  float shadow = std::clamp(glm::dot(p / R, glm::normalize(glm::vec2(1.0f, -1.0f))), 0.0f, 1.0f);
  c = ui::spriteBlend(c, glm::vec3(0.0f), 0.25f * shadow * shadow * a);
  c = ui::spriteBlend(c, patch, ui::spriteCover(std::abs(d - (R - 1.5f)) - 1.0f) * a);
  return c;
}

// The football with its white panels in a ball's colour (the patches stay dark).
ui::SpriteKind tintedBall(glm::vec3 tint) {
  // The tint is captured by value because the function outlives this call.
  return {[tint](glm::vec2 p, float w, float h) {
            const glm::vec4 c = ball(p, w, h);
            return glm::vec4(glm::vec3(c) * tint, c.a);
          },
          false};
}

glm::vec3 hex(unsigned rgb) {
  return glm::vec3(static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
                   static_cast<float>(rgb & 0xFF)) /
         255.0f;
}

}  // namespace

void registerGameSprites() {
  ui::registerSprite("coin", {coin, false});
  ui::registerSprite("ball", {ball, false});
  // The shop's ball looks as pictures, in the colours of their prefabs (scenes/prefabs/BallLook*).
  const std::pair<const char*, unsigned> tints[] = {{"ball_gold", 0xFFD54F},   {"ball_blue", 0x64B5F6},  {"ball_flame", 0xFF7043},
                                                    {"ball_galaxy", 0x7C5CE0}, {"ball_beach", 0xFDD835}, {"ball_neon", 0x2BF5B0}};
  for (const auto& [name, rgb] : tints) ui::registerSprite(name, tintedBall(hex(rgb)));
  registerMenuSprites();
  registerLightSprites();
}

}  // namespace game
