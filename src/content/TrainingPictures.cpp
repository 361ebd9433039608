// The training list's pictures (see TrainingPictures.h).
#include "content/TrainingPictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/ui/Sprites.h"

namespace game {

// The tables below are laid out by hand, a row per pose, part or note: clang-format leaves them.
// clang-format off

namespace {

namespace ui = engine::ui;

// Paints the training list's pictures point by point: a shared goal scene first, then the shapes
// of one motif on top. Shapes are laid out in units of the shorter half-side, and their distances
// are multiplied by `unit` to become pixels before spriteCover softens the edge. Each helper takes
// the colour so far and returns it with one more shape, so the order of calls is the order of
// painting. Registration creates one drawing function per motif name.
const glm::vec3 kSky{0.49f, 0.71f, 0.91f};
const glm::vec3 kLawnLight{0.27f, 0.62f, 0.2f};
const glm::vec3 kLawnDark{0.22f, 0.52f, 0.16f};
const glm::vec3 kWhite{0.97f, 0.97f, 0.97f};
const glm::vec3 kGold{1.0f, 0.78f, 0.24f};
const glm::vec3 kRed{0.9f, 0.28f, 0.3f};
const glm::vec3 kBlue{0.18f, 0.5f, 0.93f};
const glm::vec3 kDark{0.08f, 0.08f, 0.1f};

// Distance from p to the segment a-b.
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  // The lower limit on the divisor covers a segment whose ends coincide: t becomes 0 and the
  // result is the distance to that point.
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// A dotted path through the quadratic curve a -> (control c) -> b: dots of radius r.
float dottedCurve(glm::vec2 p, glm::vec2 a, glm::vec2 c, glm::vec2 b, float r, int dots) {
  float d = 1e9f;
  for (int i = 0; i <= dots; ++i) {
    // Both ends get a dot, so `dots` = 9 draws ten, and `dots` must be above 0. The steps are even
    // in t, not in length along the curve.
    const float t = static_cast<float>(i) / static_cast<float>(dots);
    // The curve is pulled towards c without reaching it. In the "curve" motif, t = 0.5 gives about
    // (0.48, -0.16) for a control point at (0.9, -0.1).
    const glm::vec2 q = (1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b;
    d = std::min(d, glm::length(p - q) - r);
  }
  return d;
}

// Sky, striped lawn and a goal; `u` is p in units of the shorter half-side (about -1..1).
glm::vec4 scenery(glm::vec2 u, float unit, float w, float h) {
  const float horizon = 0.05f;
  // Stripes are a quarter of a unit high, counted down from the horizon: u.y = 0 gives 0.2, band
  // 0, light; u.y = -0.3 gives 1.4, band 1, dark.
  glm::vec3 c = u.y > horizon ? kSky : (static_cast<int>(std::floor((horizon - u.y) * 4.0f)) % 2 == 0 ? kLawnLight : kLawnDark);
  glm::vec4 out{c, 1.0f};
  // The goal: two posts and a bar, the net a lighter shade inside.
  const float gx = 0.55f, gy0 = horizon, gy1 = horizon + 0.45f;
  // This rectangle has hard edges; the posts and bar are painted over three of them afterwards.
  if (std::fabs(u.x) < gx && u.y > gy0 && u.y < gy1) out = ui::spriteBlend(out, kWhite, 0.25f);
  float frame = std::min({segment(u, {-gx, gy0}, {-gx, gy1}), segment(u, {gx, gy0}, {gx, gy1}), segment(u, {-gx, gy1}, {gx, gy1})});
  // The 1.5 is subtracted after scaling to pixels, so the frame is about 3 pixels thick at any
  // picture size.
  out = ui::spriteBlend(out, kWhite, ui::spriteCover(frame * unit - 1.5f));
  (void)w;
  (void)h;
  return out;
}

// A simpler football than the sprite of that name: one round dark patch in the middle, and an
// outline from 1.8 to 0.2 pixels inside the edge.
glm::vec4 ball(glm::vec4 under, glm::vec2 u, glm::vec2 at, float radius, float unit) {
  const float d = (glm::length(u - at) - radius) * unit;
  glm::vec4 c = ui::spriteBlend(under, kWhite, ui::spriteCover(d));
  c = ui::spriteBlend(c, kDark, ui::spriteCover(std::fabs(d + 1.0f) - 0.8f));
  c = ui::spriteBlend(c, kDark, ui::spriteCover((glm::length(u - at) - radius * 0.35f) * unit));
  return c;
}

glm::vec4 disc(glm::vec4 under, glm::vec2 u, glm::vec2 at, float radius, float unit, glm::vec3 rgb) {
  return ui::spriteBlend(under, rgb, ui::spriteCover((glm::length(u - at) - radius) * unit));
}

// The motif is copied into the function, which is called after this one has returned. A name that
// matches no branch yields the bare scenery.
ui::SpriteKind picture(std::string motif) {
  return {[motif](glm::vec2 p, float w, float h) {
            // Using the shorter side keeps circles round. A 200 x 100 element has unit 50, so u.x
            // spans -2 to 2 while u.y spans -1 to 1.
            const float unit = std::min(w, h) * 0.5f;  // pixels per u
            const glm::vec2 u = p / unit;
            glm::vec4 c = scenery(u, unit, w, h);
            const glm::vec2 spot{0.0f, -0.75f};
            if (motif == "curve") {
              // The path goes down before the ball, which then hides the first dot at the spot.
              c = ui::spriteBlend(c, kGold, ui::spriteCover(dottedCurve(u, spot, {0.9f, -0.1f}, {0.1f, 0.3f}, 0.035f, 9) * unit));
              c = ball(c, u, spot, 0.13f, unit);
            } else if (motif == "targets") {
              // The inner call paints the red disc and the outer call the white centre on it, so
              // the nesting order matters.
              for (float x : {-0.32f, 0.0f, 0.32f}) c = disc(disc(c, u, {x, 0.27f}, 0.11f, unit, kRed), u, {x, 0.27f}, 0.05f, unit, kWhite);
              c = ui::spriteBlend(c, kGold, ui::spriteCover(dottedCurve(u, spot, {0.3f, -0.1f}, {0.32f, 0.22f}, 0.03f, 8) * unit));
              c = ball(c, u, spot, 0.13f, unit);
            } else if (motif == "duel") {
              c = disc(c, u, {-0.35f, -0.45f}, 0.12f, unit, kBlue);
              c = disc(c, u, {0.35f, -0.45f}, 0.12f, unit, kRed);
              c = ui::spriteBlend(c, kGold, ui::spriteCover(dottedCurve(u, spot, {-0.2f, 0.0f}, {-0.25f, 0.3f}, 0.03f, 8) * unit));
              c = ball(c, u, spot, 0.12f, unit);
            } else if (motif == "flick") {
              // The three balls step right by 0.3 and down by 0.02, from (-0.3, 0.22) to (0.3,
              // 0.18).
              for (int i = 0; i < 3; ++i) c = ball(c, u, {-0.3f + 0.3f * static_cast<float>(i), 0.22f - 0.02f * static_cast<float>(i)}, 0.06f, unit);
              c = ui::spriteBlend(c, kGold, ui::spriteCover((segment(u, {0.0f, -0.9f}, {0.0f, -0.35f}) - 0.045f) * unit));
              // The arrowhead is two strokes from the tip; the smaller of their distances joins
              // them into one shape.
              c = ui::spriteBlend(c, kGold, ui::spriteCover((std::min(segment(u, {0.0f, -0.3f}, {-0.12f, -0.45f}), segment(u, {0.0f, -0.3f}, {0.12f, -0.45f})) - 0.045f) * unit));
            } else if (motif == "throw") {
              // The larger of the two axis distances gives a square, here from y = -0.99 to -0.71.
              // The ball below has its lowest point at -0.72, so it appears to rest on the box.
              c = ui::spriteBlend(c, glm::vec3(0.29f, 0.36f, 0.45f), ui::spriteCover((std::max(std::fabs(u.x) - 0.14f, std::fabs(u.y + 0.85f) - 0.14f)) * unit));
              c = ui::spriteBlend(c, kGold, ui::spriteCover(dottedCurve(u, {0.0f, -0.55f}, {0.0f, 0.5f}, {0.15f, 0.25f}, 0.03f, 8) * unit));
              c = ball(c, u, {0.0f, -0.6f}, 0.12f, unit);
            } else if (motif == "fling") {
              c = ui::spriteBlend(c, kGold, ui::spriteCover((std::max(std::fabs(u.x + 0.2f) - 0.15f, std::fabs(u.y + 0.55f) - 0.15f)) * unit));
              c = disc(c, u, {0.45f, -0.35f}, 0.09f, unit, kBlue);
              // The line starts just right of the box, whose edge is at x = -0.05.
              c = ui::spriteBlend(c, kWhite, ui::spriteCover((segment(u, {-0.02f, -0.55f}, {0.3f, -0.2f}) - 0.03f) * unit));
            }
            return c;
          },
          true};
}

}  // namespace

void registerTrainingPictures() {
  for (const char* motif : {"curve", "targets", "duel", "flick", "throw", "fling"}) {
    // The prefix includes its trailing space, and the full name must match the Image's `sprite`
    // text. A new motif needs an entry in this list and a branch in picture().
    ui::registerSprite(std::string("training ") + motif, picture(motif));
  }
}

// clang-format on
}  // namespace game
