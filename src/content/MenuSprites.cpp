// The menus' sprites (see MenuSprites.h).
#include "content/MenuSprites.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/ui/Sprites.h"

namespace game {

namespace {

namespace ui = engine::ui;

// Signed distance to a rounded box of half size `b` and corner radius `r`, centred at 0.
float roundBox(glm::vec2 p, glm::vec2 b, float r) {
  glm::vec2 q = glm::abs(p) - b + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Distance to the segment from a to b.
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - a - ab * t);
}

// A padlock: a rounded body in the lower part, a shackle (a thick arc on two legs) above it and
// a keyhole cut out of the body.
glm::vec4 lock(glm::vec2 p, float w, float h) {
  const float R = ui::spriteRadius(w, h);
  const float body = roundBox(p - glm::vec2(0.0f, -0.28f * R), glm::vec2(0.62f * R, 0.5f * R), 0.14f * R);
  const glm::vec2 q = p - glm::vec2(0.0f, 0.22f * R);
  float shackle = std::abs(glm::length(q) - 0.4f * R) - 0.12f * R;
  if (q.y < 0.0f) shackle = std::abs(std::abs(q.x) - 0.4f * R) - 0.12f * R;
  const float hole = std::min(glm::length(p - glm::vec2(0.0f, -0.2f * R)) - 0.12f * R,
                              roundBox(p - glm::vec2(0.0f, -0.4f * R), glm::vec2(0.05f * R, 0.16f * R), 0.04f * R));
  return {1.0f, 1.0f, 1.0f, ui::spriteCover(std::max(std::min(body, shackle), -hole))};
}

// A green banknote: a dark rim, a lighter face and a round seal in the middle.
glm::vec4 cash(glm::vec2 p, float w, float h) {
  const float R = ui::spriteRadius(w, h);
  const glm::vec2 note{R, 0.62f * R};
  const glm::vec3 dark{0.13f, 0.55f, 0.3f};
  glm::vec4 c{dark, ui::spriteCover(roundBox(p, note, 0.12f * R))};
  c = ui::spriteBlend(c, glm::vec3(0.24f, 0.78f, 0.45f), ui::spriteCover(roundBox(p, note - 0.1f * R, 0.08f * R)) * c.a);
  c = ui::spriteBlend(c, dark, ui::spriteCover(glm::length(p) - 0.34f * R) * c.a);
  c = ui::spriteBlend(c, glm::vec3(0.75f, 0.95f, 0.8f),
                      ui::spriteCover(std::abs(glm::length(p) - 0.2f * R) - 0.05f * R) * c.a);
  return c;
}

// A speaker facing right.
float speaker(glm::vec2 p, float R) {
  const std::array<glm::vec2, 6> cone{glm::vec2(-0.7f * R, -0.22f * R), glm::vec2(-0.35f * R, -0.22f * R),
                                      glm::vec2(0.05f * R, -0.6f * R),  glm::vec2(0.05f * R, 0.6f * R),
                                      glm::vec2(-0.35f * R, 0.22f * R), glm::vec2(-0.7f * R, 0.22f * R)};
  return ui::polygonDistance(p, cone);
}

glm::vec4 soundOn(glm::vec2 p, float w, float h) {
  const float R = ui::spriteRadius(w, h);
  float shape = speaker(p, R);
  const glm::vec2 q = p - glm::vec2(0.05f * R, 0.0f);
  if (q.x > 0.0f && std::abs(q.y) <= q.x * 1.2f) {  // only the arcs in front of the cone
    for (float radius : {0.35f * R, 0.62f * R}) shape = std::min(shape, std::abs(glm::length(q) - radius) - 0.07f * R);
  }
  return {1.0f, 1.0f, 1.0f, ui::spriteCover(shape)};
}

glm::vec4 soundOff(glm::vec2 p, float w, float h) {
  const float R = ui::spriteRadius(w, h);
  const glm::vec2 c{0.5f * R, 0.0f};
  const float s = 0.26f * R;
  const float cross = std::min(segment(p, c + glm::vec2(-s, -s), c + glm::vec2(s, s)),
                               segment(p, c + glm::vec2(-s, s), c + glm::vec2(s, -s))) -
                      0.08f * R;
  return {1.0f, 1.0f, 1.0f, ui::spriteCover(std::min(speaker(p, R), cross))};
}

}  // namespace

void registerMenuSprites() {
  ui::registerSprite("lock", {lock, false});
  ui::registerSprite("cash", {cash, false});
  ui::registerSprite("sound_on", {soundOn, false});
  ui::registerSprite("sound_off", {soundOff, false});
}

}  // namespace game
