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
  c = ui::spriteBlend(c, glm::vec3(0.75f, 0.95f, 0.8f), ui::spriteCover(std::abs(glm::length(p) - 0.2f * R) - 0.05f * R) * c.a);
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
  const float cross =
      std::min(segment(p, c + glm::vec2(-s, -s), c + glm::vec2(s, s)), segment(p, c + glm::vec2(-s, s), c + glm::vec2(s, -s))) -
      0.08f * R;
  return {1.0f, 1.0f, 1.0f, ui::spriteCover(std::min(speaker(p, R), cross))};
}

// Smooth union of two distances (a rounded join of width k).
float smoothUnion(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1.0f - h);
}

// The sack of a reward bag, closed: a round body widening to the bottom, gathered into a neck
// under a frilled top. White to grey, so that an image's colour tints it; lit from the upper
// left, with a few folds running up to the neck.
float sackShape(glm::vec2 p, float R) {
  const glm::vec2 q{p.x, p.y + 0.18f * R};
  const float body = glm::length(glm::vec2(q.x, q.y * 1.12f)) - 0.66f * R;
  const float neck = roundBox(p - glm::vec2(0.0f, 0.52f * R), glm::vec2(0.2f * R, 0.12f * R), 0.06f * R);
  const float frill = roundBox(p - glm::vec2(0.0f, 0.74f * R), glm::vec2(0.36f * R, 0.12f * R), 0.1f * R);
  return std::min(smoothUnion(body, neck, 0.18f * R), frill);
}

glm::vec4 sack(glm::vec2 p, float w, float h) {
  const float R = ui::spriteRadius(w, h);
  const float d = sackShape(p, R);
  const float light = std::clamp(0.92f - 0.25f * glm::length(p - glm::vec2(-0.3f * R, 0.1f * R)) / R, 0.55f, 1.0f);
  glm::vec4 c{glm::vec3(light), ui::spriteCover(d)};
  // The rim and the folds: darker lines.
  c = ui::spriteBlend(c, glm::vec3(light * 0.72f), ui::spriteCover(std::abs(d + 0.03f * R) - 0.025f * R) * c.a);
  for (float x : {-0.28f, 0.0f, 0.28f}) {
    const float fold = segment(p, glm::vec2(x * 0.5f * R, 0.42f * R), glm::vec2(x * R, -0.45f * R)) - 0.018f * R;
    c = ui::spriteBlend(c, glm::vec3(light * 0.8f), ui::spriteCover(fold) * c.a * 0.8f);
  }
  // A highlight on the upper left of the body.
  const float shine = glm::length(glm::vec2((p.x + 0.32f * R) * 1.4f, p.y + 0.02f * R)) - 0.13f * R;
  c = ui::spriteBlend(c, glm::vec3(1.0f), ui::spriteCover(shine) * c.a * 0.7f);
  return c;
}

// The sack opened: the body with its mouth open at the top, dark inside (the coins heaped in it
// are images of their own, so that the sack's tint leaves them gold).
glm::vec4 openSack(glm::vec2 p, float w, float h) {
  const float R = ui::spriteRadius(w, h);
  const glm::vec2 q{p.x, p.y + 0.22f * R};
  const float body = glm::length(glm::vec2(q.x, q.y * 1.2f)) - 0.66f * R;
  const glm::vec2 m = p - glm::vec2(0.0f, 0.28f * R);
  const float mouth = glm::length(glm::vec2(m.x, m.y * 2.6f)) - 0.56f * R;
  const float light = std::clamp(0.95f - 0.25f * glm::length(p - glm::vec2(-0.3f * R, -0.1f * R)) / R, 0.55f, 1.0f);
  glm::vec4 c{glm::vec3(light), ui::spriteCover(std::min(body, mouth))};
  c = ui::spriteBlend(c, glm::vec3(light * 0.72f), ui::spriteCover(std::abs(body + 0.03f * R) - 0.025f * R) * c.a);
  // The rim of the mouth, then the dark inside.
  c = ui::spriteBlend(c, glm::vec3(0.8f), ui::spriteCover(mouth) * c.a);
  c = ui::spriteBlend(c, glm::vec3(0.18f, 0.12f, 0.1f), ui::spriteCover(mouth + 0.06f * R) * c.a);
  return c;
}

// The back of a prize card: a gold rim, a deep blue face with diagonal stripes and a ball in a
// ring in the middle, drawn in its own colours (an image shows it with white).
glm::vec4 cardBack(glm::vec2 p, float w, float h) {
  const glm::vec2 half{0.5f * w, 0.5f * h};
  const float r = 0.12f * std::min(w, h);
  glm::vec4 c{1.0f, 0.78f, 0.24f, ui::spriteCover(roundBox(p, half - 1.0f, r))};
  const float inner = roundBox(p, half - 0.07f * std::min(w, h), r * 0.7f);
  const float stripe = std::abs(std::fmod(std::abs(p.x + p.y), 0.16f * std::min(w, h)) - 0.08f * std::min(w, h));
  const glm::vec3 face = stripe < 0.035f * std::min(w, h) ? glm::vec3(0.2f, 0.27f, 0.62f) : glm::vec3(0.16f, 0.21f, 0.5f);
  c = ui::spriteBlend(c, face, ui::spriteCover(inner) * c.a);
  const float ring = glm::length(p) - 0.3f * std::min(w, h);
  c = ui::spriteBlend(c, glm::vec3(1.0f, 0.78f, 0.24f), ui::spriteCover(ring) * c.a);
  c = ui::spriteBlend(c, glm::vec3(0.1f, 0.14f, 0.36f), ui::spriteCover(ring + 0.035f * std::min(w, h)) * c.a);
  c = ui::spriteBlend(c, glm::vec3(0.97f), ui::spriteCover(ring + 0.09f * std::min(w, h)) * c.a);
  // The ball's middle panel: a black pentagon, point up.
  std::array<glm::vec2, 5> pentagon;
  for (size_t i = 0; i < pentagon.size(); ++i) {
    const float a = 1.5707963f + 1.2566371f * static_cast<float>(i);
    pentagon[i] = 0.1f * std::min(w, h) * glm::vec2(std::cos(a), std::sin(a));
  }
  c = ui::spriteBlend(c, glm::vec3(0.1f), ui::spriteCover(ui::polygonDistance(p, pentagon)) * c.a);
  return c;
}

// A burst of rays from the centre, strongest near it; white, for an image to tint.
glm::vec4 burst(glm::vec2 p, float w, float h) {
  const float R = ui::spriteRadius(w, h);
  const float rr = glm::length(p) / R;
  const float a = std::atan2(p.y, p.x);
  const float rays = 0.5f + 0.5f * std::cos(12.0f * a);
  const float ray = std::clamp((rays - 0.55f) * 4.0f, 0.0f, 1.0f);
  const float fade = std::clamp(1.0f - rr, 0.0f, 1.0f);
  const float core = std::clamp(1.0f - rr * 2.4f, 0.0f, 1.0f);
  return {1.0f, 1.0f, 1.0f, std::clamp(ray * fade + core, 0.0f, 1.0f)};
}

}  // namespace

void registerMenuSprites() {
  ui::registerSprite("bag", {sack, false});
  ui::registerSprite("bag_open", {openSack, false});
  ui::registerSprite("card_back", {cardBack, true});
  ui::registerSprite("burst", {burst, false});
  ui::registerSprite("lock", {lock, false});
  ui::registerSprite("cash", {cash, false});
  ui::registerSprite("sound_on", {soundOn, false});
  ui::registerSprite("sound_off", {soundOff, false});
}

}  // namespace game
