// Generated UI sprites (see Sprites.h): each shape is a signed distance in pixels, turned into
// coverage over one pixel for smooth edges. Depends on GLM only.
#include "platform/ui/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::ui {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSquare = 128;
constexpr int kMaxSide = 512;

// Signed distance to a rounded box of half size `b` and corner radius `r`, centred at 0.
float roundBox(glm::vec2 p, glm::vec2 b, float r) {
  glm::vec2 q = glm::abs(p) - b + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Signed distance to a simple polygon (negative inside).
template <size_t N>
float polygon(glm::vec2 p, const std::array<glm::vec2, N>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  for (size_t i = 0, j = N - 1; i < N; j = i++) {
    glm::vec2 e = v[j] - v[i];
    glm::vec2 w = p - v[i];
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

// Coverage of a shape by its signed distance in pixels.
float cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// `over` composited on top of `under` (straight alpha).
glm::vec4 blend(glm::vec4 under, glm::vec3 rgb, float a) {
  float outA = a + under.a * (1.0f - a);
  if (outA <= 0.0f) return glm::vec4(0.0f);
  glm::vec3 c = (rgb * a + glm::vec3(under) * under.a * (1.0f - a)) / outA;
  return {c, outA};
}

std::array<glm::vec2, 5> pentagon(glm::vec2 centre, float radius, float turn) {
  std::array<glm::vec2, 5> v{};
  for (size_t i = 0; i < 5; ++i) {
    float a = turn + kPi / 2.0f - static_cast<float>(i) * 2.0f * kPi / 5.0f;
    v[i] = centre + radius * glm::vec2(std::cos(a), std::sin(a));
  }
  return v;
}

// Colour of a sprite at point p (pixels, origin at the centre, y up) of a w x h sprite.
glm::vec4 shade(std::string_view name, glm::vec2 p, float w, float h) {
  const float half = std::min(w, h) * 0.5f;
  const float R = half - 1.0f;  // a pixel of margin for the soft edge
  if (name == "round") {
    float d = roundBox(p, glm::vec2(w, h) * 0.5f - 0.5f, std::min(w, h) * 0.25f);
    return {1.0f, 1.0f, 1.0f, cover(d)};
  }
  if (name == "panel") {
    float r = std::min(12.0f, std::min(w, h) * 0.5f);
    float d = roundBox(p, glm::vec2(w, h) * 0.5f - 0.5f, r);
    glm::vec4 c{0.82f, 0.82f, 0.82f, cover(d)};
    float inner = roundBox(p, glm::vec2(w, h) * 0.5f - 3.5f, std::max(r - 3.0f, 0.0f));
    return blend(c, glm::vec3(1.0f), cover(inner) * c.a);
  }
  if (name == "circle") return {1.0f, 1.0f, 1.0f, cover(glm::length(p) - R)};
  if (name == "star") {
    std::array<glm::vec2, 10> v{};
    for (size_t i = 0; i < 10; ++i) {
      float a = kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
      float rr = (i % 2 == 0) ? R : R * 0.45f;
      v[i] = rr * glm::vec2(std::cos(a), std::sin(a));
    }
    return {1.0f, 1.0f, 1.0f, cover(polygon(p, v))};
  }
  if (name == "coin") {
    float d = glm::length(p);
    float a = cover(d - R);
    glm::vec3 rim{0.78f, 0.55f, 0.08f};
    glm::vec3 face{1.0f, 0.84f, 0.25f};
    // Light from the top-left across the face.
    float light = std::clamp(0.5f + 0.5f * glm::dot(p / R, glm::normalize(glm::vec2(-1.0f, 1.0f))), 0.0f, 1.0f);
    glm::vec4 c = {rim * (0.85f + 0.25f * light), a};
    c = blend(c, face * (0.85f + 0.2f * light), cover(d - R * 0.8f) * a);
    // A raised centre ring.
    float ring = std::abs(d - R * 0.55f) - R * 0.035f;
    c = blend(c, rim, cover(ring) * 0.8f * a);
    return c;
  }
  if (name == "ball") {
    float d = glm::length(p);
    float a = cover(d - R);
    glm::vec4 c{1.0f, 1.0f, 1.0f, a};
    glm::vec3 patch{0.08f, 0.08f, 0.1f};
    float patches = polygon(p, pentagon({0.0f, 0.0f}, R * 0.3f, 0.0f));
    for (int i = 0; i < 5; ++i) {
      float ang = kPi / 2.0f + kPi / 5.0f + static_cast<float>(i) * 2.0f * kPi / 5.0f;
      glm::vec2 at = R * 0.85f * glm::vec2(std::cos(ang), std::sin(ang));
      patches = std::min(patches, polygon(p, pentagon(at, R * 0.3f, kPi / 5.0f + static_cast<float>(i) * 2.0f * kPi / 5.0f + kPi)));
    }
    c = blend(c, patch, cover(patches) * a);
    // A soft shadow towards the bottom-right and a dark outline.
    float shadow = std::clamp(glm::dot(p / R, glm::normalize(glm::vec2(1.0f, -1.0f))), 0.0f, 1.0f);
    c = blend(c, glm::vec3(0.0f), 0.25f * shadow * shadow * a);
    c = blend(c, patch, cover(std::abs(d - (R - 1.5f)) - 1.0f) * a);
    return c;
  }
  if (name == "arrow") {
    float s = R;
    std::array<glm::vec2, 7> v{glm::vec2(-s, -0.2f * s), glm::vec2(0.1f * s, -0.2f * s), glm::vec2(0.1f * s, -0.6f * s),
                               glm::vec2(s, 0.0f),         glm::vec2(0.1f * s, 0.6f * s),  glm::vec2(0.1f * s, 0.2f * s),
                               glm::vec2(-s, 0.2f * s)};
    return {1.0f, 1.0f, 1.0f, cover(polygon(p, v))};
  }
  return glm::vec4(0.0f);
}

}  // namespace

const std::vector<std::string_view>& spriteNames() {
  static const std::vector<std::string_view> names = {"", "round", "panel", "circle", "star", "coin", "ball", "arrow"};
  return names;
}

bool isKnownSprite(std::string_view name) {
  const auto& n = spriteNames();
  return std::find(n.begin(), n.end(), name) != n.end();
}

glm::ivec2 spriteSize(std::string_view name, glm::vec2 layoutSize) {
  if (name.empty() || !isKnownSprite(name)) return {0, 0};
  if (name != "round" && name != "panel") return {kSquare, kSquare};
  glm::vec2 s = glm::max(glm::abs(layoutSize), glm::vec2(8.0f));
  float longest = std::max(s.x, s.y);
  if (longest > kMaxSide) s *= static_cast<float>(kMaxSide) / longest;
  auto step = [](float v) { return std::max(8, static_cast<int>(std::ceil(v / 4.0f)) * 4); };
  return {step(s.x), step(s.y)};
}

std::vector<uint8_t> generateSprite(std::string_view name, int width, int height) {
  if (name.empty() || !isKnownSprite(name) || width <= 0 || height <= 0) return {};
  std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      // Row 0 is the top of the image; shapes are drawn with y up.
      glm::vec2 p{static_cast<float>(col) + 0.5f - w * 0.5f, h * 0.5f - (static_cast<float>(row) + 0.5f)};
      glm::vec4 c = glm::clamp(shade(name, p, w, h), 0.0f, 1.0f);
      uint8_t* out = &px[(static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)) * 4];
      for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
    }
  }
  return px;
}

}  // namespace engine::ui
