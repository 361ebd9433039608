// Generated UI sprites (see Sprites.h): each shape is a signed distance in pixels, turned into
// coverage over one pixel for smooth edges. Depends on GLM and the engine core's NameTable.
#include "platform/ui/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/NameTable.h"

namespace engine::ui {

namespace {

constexpr float kPi = 3.14159265358979f;
// Pixel side of both dimensions for kinds that are not sized to their element; the Image then
// stretches the square.
constexpr int kSquare = 128;
constexpr int kMaxSide = 512;

// Signed distance to a rounded box of half size `b` and corner radius `r`, centred at 0.
float roundBox(glm::vec2 p, glm::vec2 b, float r) {
  // q is measured from the corner of the box shrunk by r. With b = (10, 10), r = 4 and p = (10,
  // 10), q is (4, 4) and the result is 5.66 - 4 = 1.66, so the square's corner lies outside the
  // rounded one.
  glm::vec2 q = glm::abs(p) - b + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// The engine's shapes (white, tinted by the Image colour), then whatever the game registers.
NameTable<SpriteKind>& sprites() {
  // Built on the first call, so the engine's shapes are in the table before any registration
  // reaches it, even one made during static initialisation.
  static NameTable<SpriteKind> table = [] {
    NameTable<SpriteKind> t;
    t.add("round", {[](glm::vec2 p, float w, float h) {
                      // The half pixel taken off each side leaves room for the outer half of the
                      // edge ramp, so coverage reaches 0 at the image border instead of being cut
                      // off.
                      float d = roundBox(p, glm::vec2(w, h) * 0.5f - 0.5f, std::min(w, h) * 0.25f);
                      return glm::vec4{1.0f, 1.0f, 1.0f, spriteCover(d)};
                    },
                    true});
    t.add("panel", {[](glm::vec2 p, float w, float h) {
                      float r = std::min(12.0f, std::min(w, h) * 0.5f);
                      float d = roundBox(p, glm::vec2(w, h) * 0.5f - 0.5f, r);
                      glm::vec4 c{0.82f, 0.82f, 0.82f, spriteCover(d)};
                      // Inset by 3 pixels with the radius cut by the same 3, which keeps the grey
                      // rim equally wide around the corners.
                      float inner = roundBox(p, glm::vec2(w, h) * 0.5f - 3.5f, std::max(r - 3.0f, 0.0f));
                      return spriteBlend(c, glm::vec3(1.0f), spriteCover(inner) * c.a);
                    },
                    true});
    t.add("circle", {[](glm::vec2 p, float w, float h) {
                       return glm::vec4{1.0f, 1.0f, 1.0f, spriteCover(glm::length(p) - spriteRadius(w, h))};
                     },
                     false});
    t.add("star", {[](glm::vec2 p, float w, float h) {
                     const float R = spriteRadius(w, h);
                     std::array<glm::vec2, 10> v{};
                     for (size_t i = 0; i < 10; ++i) {
                       // Starts straight up and turns 36 degrees per vertex; even vertices are the
                       // tips, odd ones the notches.
                       float a = kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
                       float rr = (i % 2 == 0) ? R : R * 0.45f;
                       v[i] = rr * glm::vec2(std::cos(a), std::sin(a));
                     }
                     return glm::vec4{1.0f, 1.0f, 1.0f, spriteCover(polygonDistance(p, v))};
                   },
                   false});
    t.add("arrow", {[](glm::vec2 p, float w, float h) {
                      const float s = spriteRadius(w, h);
                      std::array<glm::vec2, 7> v{glm::vec2(-s, -0.2f * s),       glm::vec2(0.1f * s, -0.2f * s),
                                                 glm::vec2(0.1f * s, -0.6f * s), glm::vec2(s, 0.0f),
                                                 glm::vec2(0.1f * s, 0.6f * s),  glm::vec2(0.1f * s, 0.2f * s),
                                                 glm::vec2(-s, 0.2f * s)};
                      return glm::vec4{1.0f, 1.0f, 1.0f, spriteCover(polygonDistance(p, v))};
                    },
                    false});
    return t;
  }();
  return table;
}

}  // namespace

float polygonDistance(glm::vec2 p, std::span<const glm::vec2> v) {
  const size_t n = v.size();
  if (n == 0) return 1e9f;
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    glm::vec2 e = v[j] - v[i];
    glm::vec2 w = p - v[i];
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

// The edge itself (d = 0) gets 0.5; full coverage starts at d = -0.5 and none is left at d = 0.5.
float spriteCover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Colours are not premultiplied, hence the division by outA: 0.5 over 0.5 gives alpha 0.75, with
// the lower colour weighing a third.
glm::vec4 spriteBlend(glm::vec4 under, glm::vec3 rgb, float a) {
  float outA = a + under.a * (1.0f - a);
  if (outA <= 0.0f) return glm::vec4(0.0f);
  glm::vec3 c = (rgb * a + glm::vec3(under) * under.a * (1.0f - a)) / outA;
  return {c, outA};
}

float spriteRadius(float w, float h) { return std::min(w, h) * 0.5f - 1.0f; }

void registerSprite(std::string name, SpriteKind kind) { sprites().add(std::move(name), std::move(kind)); }

std::vector<std::string> spriteNames() { return sprites().names(); }

bool isKnownSprite(std::string_view name) { return name.empty() || sprites().has(name); }

// An unknown name yields (0, 0), for which generateSprite returns no pixels.
glm::ivec2 spriteSize(std::string_view name, glm::vec2 layoutSize) {
  const SpriteKind* kind = sprites().find(name);
  if (!kind) return {0, 0};
  if (!kind->sizedToElement) return {kSquare, kSquare};
  glm::vec2 s = glm::max(glm::abs(layoutSize), glm::vec2(8.0f));
  float longest = std::max(s.x, s.y);
  // Both sides shrink by one factor to keep the proportions: 1000 x 100 becomes 512 x 51.2, then
  // 512 x 52 after rounding.
  if (longest > kMaxSide) s *= static_cast<float>(kMaxSide) / longest;
  // Rounding up to multiples of 4 lets nearby layout sizes share one pixel size. The minimum is
  // applied again because the shrink above can take the short side below 8.
  auto step = [](float v) { return std::max(8, static_cast<int>(std::ceil(v / 4.0f)) * 4); };
  return {step(s.x), step(s.y)};
}

std::vector<uint8_t> generateSprite(std::string_view name, int width, int height) {
  const SpriteKind* kind = sprites().find(name);
  if (!kind || !kind->shade || width <= 0 || height <= 0) return {};
  std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      // Row 0 is the top of the image; shapes are drawn with y up.
      glm::vec2 p{static_cast<float>(col) + 0.5f - w * 0.5f, h * 0.5f - (static_cast<float>(row) + 0.5f)};
      // Registered shaders may return values outside 0..1, which would not fit a byte.
      glm::vec4 c = glm::clamp(kind->shade(p, w, h), 0.0f, 1.0f);
      uint8_t* out = &px[(static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)) * 4];
      for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
    }
  }
  return px;
}

}  // namespace engine::ui
