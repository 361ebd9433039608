// Generated footballers (see FootballerMeshes.h).
#include "content/FootballerMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/Transform.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/render/MeshGen.h"

namespace game::figure {

// The tables below are laid out by hand, a row per pose, part or note: clang-format leaves them.
// clang-format off

namespace render = engine::render;

namespace {

// Builds the meshes of low-polygon footballers from a few body measurements, one part at a time.
// Each body part is modelled with its joint at the origin, by stacking rings into a closed tube
// with loft, or from boxes and squashed spheres. footballerParts lays out the tree of parts with
// parent indices, mesh names and paint slots; makePartMesh and makeNumberMesh make what those
// names stand for. From there the geometry goes two ways: registerFootballerMeshes registers each
// part under its name, and makeFootballerMesh bakes the whole figure at rest into a single mesh.
constexpr float kPi = glm::pi<float>();
// White vertex colours let a part take its paint unchanged, since the two are multiplied.
const glm::vec4 kWhite{1.0f};
const glm::vec4 kDark{0.08f, 0.06f, 0.06f, 1.0f};

// One ring of a loft: an ellipse (half widths rx, rz) at height y, its centre moved by cz along
// Z; `square` pulls it towards a rounded box (0 = ellipse).
struct Ring {
  float y, rx, rz, cz = 0.0f, square = 0.0f;
};

glm::vec3 ringPoint(const Ring& r, float a) {
  const float c = std::cos(a), s = std::sin(a);
  // A `square` of 0.6 gives an exponent of 0.67: at 45 degrees the point moves from 0.71 to 0.79
  // of the half width, while the points on the axes stay put.
  const float e = 1.0f - 0.55f * r.square;  // exponent below 1 flattens the sides
  // The power is taken of the absolute value and the sign put back, because a negative base with a
  // fractional exponent gives NaN.
  const float x = std::copysign(std::pow(std::abs(c), e), c), z = std::copysign(std::pow(std::abs(s), e), s);
  return {r.rx * x, r.y, r.cz + r.rz * z};
}

// A closed tube through `rings` (bottom to top), with flat caps at both ends.
render::MeshData loft(const std::vector<Ring>& rings, int segments) {
  // Needs at least two rings, as the v coordinate divides by their number less one. The up normals
  // are placeholders until recomputeNormals.
  render::MeshData m;
  const int n = segments;
  std::vector<uint32_t> idx;
  for (size_t i = 0; i < rings.size(); ++i) {
    for (int k = 0; k < n; ++k) {
      const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(n);
      idx.push_back(render::addVertex(m, ringPoint(rings[i], a), {0, 1, 0},
                                      {static_cast<float>(k) / static_cast<float>(n), static_cast<float>(i) / static_cast<float>(rings.size() - 1)}));
    }
  }
  auto at = [&](size_t i, int k) { return idx[i * static_cast<size_t>(n) + static_cast<size_t>(k % n)]; };
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    for (int k = 0; k < n; ++k) {
      // With the rings going up, this corner order makes the edges' cross product point outwards;
      // rings given from top to bottom would turn the tube inside out.
      render::addTriangle(m, at(i, k), at(i + 1, k), at(i, k + 1));
      render::addTriangle(m, at(i, k + 1), at(i + 1, k), at(i + 1, k + 1));
    }
  }
  render::recomputeNormals(m);
  // Caps with their own vertices, so that their edges stay sharp.
  for (bool top : {false, true}) {
    const Ring& r = top ? rings.back() : rings.front();
    const glm::vec3 nrm{0.0f, top ? 1.0f : -1.0f, 0.0f};
    const uint32_t centre = render::addVertex(m, {0.0f, r.y, r.cz}, nrm, {0.5f, 0.5f});
    std::vector<uint32_t> rim;
    for (int k = 0; k < n; ++k) rim.push_back(render::addVertex(m, ringPoint(r, 2.0f * kPi * static_cast<float>(k) / static_cast<float>(n)), nrm, {0.5f, 0.5f}));
    for (int k = 0; k < n; ++k) {
      const uint32_t a = rim[static_cast<size_t>(k)], b = rim[static_cast<size_t>((k + 1) % n)];
      if (top) render::addTriangle(m, centre, b, a);
      else render::addTriangle(m, centre, a, b);
    }
  }
  return m;
}

// The rings of an ellipsoid centred at (0, cy, cz) with half axes (rx, ry, rz), from `fromPhi`
// (elevation in radians, -pi/2 is the bottom pole) to the top, in `steps` rings.
std::vector<Ring> ellipsoidRings(float cy, float cz, glm::vec3 r, float fromPhi, int steps) {
  std::vector<Ring> rings;
  // Stops 0.12 short of the pole, where the ring is still about 12% of the full width; a ring of
  // zero width would give triangles without area.
  const float top = kPi / 2.0f - 0.12f;
  for (int i = 0; i <= steps; ++i) {
    const float phi = fromPhi + (top - fromPhi) * static_cast<float>(i) / static_cast<float>(steps);
    rings.push_back({cy + r.y * std::sin(phi), r.x * std::cos(phi), r.z * std::cos(phi), cz});
  }
  return rings;
}

// A limb hanging from its joint at the origin down to y = -length, rounded at both ends.
render::MeshData limb(float length, float rTop, float rBottom) {
  // The ends reach past both joints by 0.45 of their radius, so neighbouring limbs overlap, which
  // helps to cover the gap when a joint bends.
  return loft({{-length - rBottom * 0.45f, rBottom * 0.55f, rBottom * 0.55f},
               {-length, rBottom, rBottom},
               {-length * 0.45f, (rTop + rBottom) * 0.5f * 1.06f, (rTop + rBottom) * 0.5f * 1.06f},
               {0.0f, rTop, rTop},
               {rTop * 0.45f, rTop * 0.6f, rTop * 0.6f}},
              8);
}

void paint(render::MeshData& m, const glm::vec4& c) { m.colors.assign(m.positions.size(), c); }

// A box of `size` centred at `centre`, appended in colour `c`.
void addBox(render::MeshData& m, glm::vec3 centre, glm::vec3 size, const glm::vec4& c) {
  render::MeshData b = render::makeBox(size);
  paint(b, c);
  const glm::mat4 t = glm::translate(glm::mat4(1.0f), centre);
  appendMesh(m, b, t);
}

float headCentre(const BodyShape& s) { return s.neck + s.headRadius * 1.05f; }

render::MeshData headMesh(const BodyShape& s) {
  const float r = s.headRadius, cy = headCentre(s);
  // Heights must keep rising into the ellipsoid: its first ring, at -0.95 radians, lies 1.05r -
  // 1.12r * 0.813 = 0.14r above the neck, just over the neck's last ring at 0.1r.
  std::vector<Ring> rings{{-0.01f, s.headRadius * 0.42f, s.headRadius * 0.42f}, {s.neck + r * 0.1f, s.headRadius * 0.45f, s.headRadius * 0.45f}};
  // The jaw narrower than the crown: the lower rings are pulled in.
  for (Ring ring : ellipsoidRings(cy, 0.01f, {r * 0.9f, r * 1.12f, r}, -0.95f, 7)) {
    if (ring.y < cy) {
      // Full width at the centre, less towards the chin: the lowest ring is 0.813 of the half
      // height down, so k = 0.82 + 0.18 * 0.187 = 0.85. The depth is left as it is.
      const float k = 0.82f + 0.18f * (1.0f - (cy - ring.y) / (r * 1.12f));
      ring.rx *= k;
    }
    rings.push_back(ring);
  }
  render::MeshData m = loft(rings, 10);
  paint(m, kWhite);
  // Eyes, brows and a nose on the face (+Z).
  const float fz = r * 0.93f;
  for (float side : {-1.0f, 1.0f}) {
    addBox(m, {side * r * 0.36f, cy + r * 0.08f, fz}, {r * 0.2f, r * 0.2f, r * 0.12f}, kDark);
    addBox(m, {side * r * 0.38f, cy + r * 0.34f, fz - r * 0.04f}, {r * 0.34f, r * 0.08f, r * 0.14f}, kDark * 1.6f);
  }
  addBox(m, {0.0f, cy - r * 0.12f, fz + r * 0.06f}, {r * 0.16f, r * 0.3f, r * 0.16f}, kWhite);
  addBox(m, {0.0f, cy - r * 0.5f, fz - r * 0.1f}, {r * 0.42f, r * 0.07f, r * 0.1f}, glm::vec4(0.45f, 0.2f, 0.2f, 1.0f));
  return m;
}

// A cap over the crown whose lower edge drops from the forehead (front) to the nape (back).
render::MeshData hairCap(const BodyShape& s, float grow, float napeDrop) {
  // `grow` has to keep the cap outside the head: 1.07 gives half axes of about 1.0, 1.18 and 1.07
  // head radii against the head's 0.9, 1.12 and 1.
  const float r = s.headRadius * grow, cy = headCentre(s);
  const int n = 12, steps = 5;
  render::MeshData m;
  std::vector<uint32_t> idx;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    for (int k = 0; k < n; ++k) {
      const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(n);
      const float back = std::max(0.0f, -std::sin(a));                   // 1 at the back of the head
      // Runs from 0.28 radians at the front and sides down to -napeDrop at the back. With a drop
      // of 0.45, halfway from side to back (back squared is 0.5) the edge is at 0.28 - 0.73 * 0.5
      // = -0.085.
      const float low = 0.28f - (0.28f + napeDrop) * back * back;        // the edge's elevation
      const float phi = low + (kPi / 2.0f - 0.05f - low) * t;
      const glm::vec3 p{r * 0.93f * std::cos(phi) * std::cos(a), cy + r * 1.1f * std::sin(phi), 0.005f + r * std::cos(phi) * std::sin(a)};
      idx.push_back(render::addVertex(m, p, {0, 1, 0}, {static_cast<float>(k) / n, t}));
    }
  }
  auto at = [&](int i, int k) { return idx[static_cast<size_t>(i * n + k % n)]; };
  for (int i = 0; i < steps; ++i)
    for (int k = 0; k < n; ++k) {
      render::addTriangle(m, at(i, k), at(i + 1, k), at(i, k + 1));
      render::addTriangle(m, at(i, k + 1), at(i + 1, k), at(i + 1, k + 1));
    }
  // The last ring stops 0.05 radians below the pole, and a fan to one shared vertex closes it.
  const uint32_t pole = render::addVertex(m, {0.0f, cy + r * 1.1f, 0.005f}, {0, 1, 0}, {0.5f, 1.0f});
  for (int k = 0; k < n; ++k) render::addTriangle(m, at(steps, k), pole, at(steps, k + 1));
  render::recomputeNormals(m);
  paint(m, kWhite);
  return m;
}

render::MeshData hairMesh(const BodyShape& s, std::string_view style) {
  const float r = s.headRadius, cy = headCentre(s);
  if (style == "mohawk") {
    render::MeshData m = hairCap(s, 1.02f, 0.05f);
    // The half width comes down to about 0.52 head radii, inside the head's own 0.9, so the sides
    // of the cap vanish into the head.
    for (auto& p : m.positions) p.x *= 0.55f;  // shaved sides: a narrow band over the crown
    for (int i = 0; i < 6; ++i) {
      // The angle is from straight up, positive to the front: six boxes from 0.6 to -0.9 radians,
      // their height falling from 0.95 to 0.5 head radii. Each centre is raised by 0.3 of the
      // height, which leaves the lowest fifth sunk in.
      const float a = 0.6f - 1.5f * static_cast<float>(i) / 5.0f;  // from the brow over to the back
      const float h = r * (0.95f - 0.09f * static_cast<float>(i));
      addBox(m, {0.0f, cy + r * 1.02f * std::cos(a) + h * 0.3f, r * 0.98f * std::sin(a)}, {r * 0.4f, h, r * 0.42f}, kWhite);
    }
    return m;
  }
  if (style == "long") {
    render::MeshData m = hairCap(s, 1.08f, 0.6f);
    addBox(m, {0.0f, cy - r * 0.55f, -r * 0.82f}, {r * 1.5f, r * 1.3f, r * 0.35f}, kWhite);
    return m;
  }
  return hairCap(s, 1.07f, 0.45f);
}

render::MeshData torsoMesh(const BodyShape& s) {
  const float T = s.torso;
  render::MeshData m = loft({{0.0f, s.waistHalf, s.waistDepth, 0.0f, 0.6f},
                             {T * 0.45f, s.waistHalf * 1.06f, s.waistDepth * 1.05f, 0.0f, 0.6f},
                             {T * 0.78f, s.chestHalf, s.chestDepth, 0.01f, 0.7f},
                             {T * 0.93f, s.chestHalf * 0.98f, s.chestDepth * 0.92f, 0.0f, 0.6f},
                             {T, s.chestHalf * 0.62f, s.chestDepth * 0.6f, 0.0f, 0.3f}},
                            10);
  paint(m, kWhite);
  // A darker collar and hem in the kit's colour (vertex colours multiply it).
  const glm::vec4 trim{0.55f, 0.55f, 0.58f, 1.0f};
  // Only the first and last ring and the caps pass these limits; the nearest other rings are at
  // 0.45 and 0.93 of the torso.
  for (size_t i = 0; i < m.positions.size(); ++i)
    if (m.positions[i].y > T * 0.985f || m.positions[i].y < T * 0.03f) m.colors[i] = trim;
  return m;
}

render::MeshData shortsMesh(const BodyShape& s) {
  // The top ring sits at 0.12, where footballerParts puts the shirt, and is 3% wider than the
  // shirt's lowest ring. The bottom reaches 1.25 thigh radii beyond the hip joints, enough to take
  // in the thighs.
  return loft({{-0.17f, s.hipHalf + s.thighRadius * 1.25f, s.waistDepth * 1.08f, 0.0f, 0.5f},
               {-0.05f, s.hipHalf + s.thighRadius * 1.1f, s.waistDepth * 1.08f, 0.0f, 0.5f},
               {0.12f, s.waistHalf * 1.03f, s.waistDepth * 1.04f, 0.0f, 0.6f}},
              10);
}

render::MeshData bootMesh(const BodyShape& s) {
  const float w = s.shinRadius * 1.1f;
  render::MeshData m = render::makeSphere(8, 6, 1.0f);
  const float sole = -s.ankle;
  for (auto& p : m.positions) {
    // On a unit sphere y would reach down to -1.2 ankle heights, which the clamp below cuts off at
    // the sole. z runs from 0.08 behind the ankle to 0.18 in front, whatever the body shape.
    p = glm::vec3(p.x * w, p.y * s.ankle * 0.75f + sole * 0.45f, p.z * 0.13f + 0.05f);
    p.y = std::max(p.y, sole);  // a flat sole on the ground
  }
  render::recomputeNormals(m);
  return m;
}

render::MeshData handMesh(float size, float drop) {
  render::MeshData m = render::makeSphere(8, 6, 1.0f);
  for (auto& p : m.positions) p = glm::vec3(p.x * size * 0.8f, p.y * size * 1.15f - drop, p.z * size * 0.55f);
  render::recomputeNormals(m);
  return m;
}

// Seven-segment digits: which of the segments a b c d e f g each digit lights.
constexpr std::array<const char*, 10> kDigits{"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};

void addDigit(render::MeshData& m, int digit, float cx) {
  // A digit is 1 high and 0.55 wide around cx; the scale of 0.15 in footballerParts brings it to
  // size. `digit` must be 0 to 9, as it indexes the table unchecked.
  const float w = 0.55f, h = 1.0f, t = 0.16f;
  for (const char* seg = kDigits[static_cast<size_t>(digit)]; *seg; ++seg) {
    glm::vec3 c{0.0f}, size{0.0f};
    switch (*seg) {
      case 'a': c = {0, h / 2 - t / 2, 0}; size = {w, t, 0.02f}; break;
      case 'g': c = {0, 0, 0}; size = {w, t, 0.02f}; break;
      case 'd': c = {0, -h / 2 + t / 2, 0}; size = {w, t, 0.02f}; break;
      case 'b': c = {w / 2 - t / 2, h / 4, 0}; size = {t, h / 2, 0.02f}; break;
      case 'c': c = {w / 2 - t / 2, -h / 4, 0}; size = {t, h / 2, 0.02f}; break;
      case 'e': c = {-w / 2 + t / 2, -h / 4, 0}; size = {t, h / 2, 0.02f}; break;
      default: c = {-w / 2 + t / 2, h / 4, 0}; size = {t, h / 2, 0.02f}; break;  // 'f'
    }
    // Seen from behind (from -Z) the figure's +X is on the viewer's right, as the digits are laid out.
    addBox(m, {cx + c.x, c.y, c.z}, size, kWhite);
  }
}

// registerFootballerMeshes goes through this list, so a part that footballerParts can name, the
// numbers apart, has to be here as well as in makePartMesh.
const std::array<std::string_view, 13> kPartWords{"torso", "shorts", "upper arm", "forearm", "hand", "glove", "thigh",
                                                 "shin", "boot", "head", "hair short", "hair mohawk", "hair long"};

}  // namespace

// Follows the chain of parts: 0.12 is the shirt's offset from the pelvis, and 1.12 head radii is
// the half height of the head's ellipsoid. Hair is not counted.
float BodyShape::height() const { return hipHeight() + 0.12f + torso + headCentre(*this) + headRadius * 1.12f; }

const std::vector<BodyShape>& bodyShapes() {
  static const std::vector<BodyShape> shapes = [] {
    BodyShape regular;
    regular.name = "regular";
    BodyShape slim = regular;
    slim.name = "slim";
    for (float* w : {&slim.hipHalf, &slim.shoulderHalf, &slim.chestHalf, &slim.chestDepth, &slim.waistHalf, &slim.waistDepth}) *w *= 0.86f;
    for (float* r : {&slim.armRadius, &slim.forearmRadius, &slim.thighRadius, &slim.shinRadius}) *r *= 0.82f;
    slim.thigh *= 1.04f;
    slim.shin *= 1.04f;
    slim.headRadius *= 0.96f;
    BodyShape stocky = regular;
    stocky.name = "stocky";
    for (float* w : {&stocky.hipHalf, &stocky.shoulderHalf, &stocky.chestHalf, &stocky.chestDepth, &stocky.waistHalf, &stocky.waistDepth}) *w *= 1.2f;
    // These come on top of the 1.2 above: the waist ends up 1.296 times as wide and 1.344 times as
    // deep as the regular one.
    stocky.waistHalf *= 1.08f;
    stocky.waistDepth *= 1.12f;
    for (float* r : {&stocky.armRadius, &stocky.forearmRadius, &stocky.thighRadius, &stocky.shinRadius}) *r *= 1.25f;
    stocky.thigh *= 0.95f;
    stocky.shin *= 0.95f;
    stocky.headRadius *= 1.05f;
    BodyShape tall = regular;
    tall.name = "tall";
    for (float* l : {&tall.thigh, &tall.shin, &tall.torso, &tall.upperArm, &tall.forearm}) *l *= 1.08f;
    tall.shoulderHalf *= 1.06f;
    tall.chestHalf *= 1.05f;
    // Keep regular second: bodyShape falls back on index 1.
    return std::vector<BodyShape>{slim, regular, stocky, tall};
  }();
  return shapes;
}

const BodyShape& bodyShape(std::string_view name) {
  for (const BodyShape& s : bodyShapes())
    if (s.name == name) return s;
  return bodyShapes()[1];
}

// Both limits belong to the upper class: 0.95 is regular, 1.06 stocky. "tall" is never chosen from
// a build.
std::string_view shapeForBuild(float build) { return build < 0.95f ? "slim" : build >= 1.06f ? "stocky" : "regular"; }

bool isHairStyle(std::string_view style) { return style == "short" || style == "mohawk" || style == "long"; }

const glm::vec4& FigureColours::of(Paint p) const {
  switch (p) {
    case Paint::Kit: return kit;
    case Paint::Shorts: return shorts;
    case Paint::Socks: return socks;
    case Paint::Skin: return skin;
    case Paint::Hair: return hair;
    case Paint::Boots: return boots;
    case Paint::Gloves: return gloves;
    case Paint::Number: return number;
  }
  return kit;
}

glm::vec4 numberColourOn(const glm::vec4& kit) {
  // Green weighs most in perceived brightness: a yellow kit (1, 1, 0) gives 0.93 and gets dark
  // digits, a red one (1, 0, 0) gives 0.21 and gets white.
  const float luma = 0.2126f * kit.r + 0.7152f * kit.g + 0.0722f * kit.b;
  return luma > 0.55f ? glm::vec4(0.06f, 0.1f, 0.25f, 1.0f) : glm::vec4(1.0f);
}

std::string partMeshName(std::string_view shape, std::string_view part) {
  // The plan, the registration and makeFootballerMesh all depend on this form; the last cuts the
  // prefix off again. "slim" and "upper arm" give "footballer slim upper arm".
  return "footballer " + std::string(shape) + " " + std::string(part);
}

std::string numberMeshName(int number) { return "footballer number " + std::to_string(number); }

std::vector<PartPlan> footballerParts(const BodyShape& s, const FigureStyle& style) {
  auto mesh = [&](std::string_view part) { return partMeshName(s.name, part); };
  std::vector<PartPlan> parts;
  // Returns the index of the new part, for its children to use as parent. A parent is added before
  // its children, so its index is lower than theirs, and makeFootballerMesh relies on that.
  auto add = [&](PartPlan p) {
    parts.push_back(std::move(p));
    return static_cast<int>(parts.size()) - 1;
  };
  const int pelvis = add({"Shorts", -1, {0.0f, s.hipHeight(), 0.0f}, {}, glm::vec3(1.0f), mesh("shorts"), Paint::Shorts});
  const int torso = add({"Shirt", pelvis, {0.0f, 0.12f, 0.0f}, {}, glm::vec3(1.0f), mesh("torso"), Paint::Kit});
  const int head = add({"Head", torso, {0.0f, s.torso, 0.0f}, {}, glm::vec3(1.0f), mesh("head"), Paint::Skin});
  // With an unknown style the part is left out, so the head stays bald.
  if (isHairStyle(style.hairStyle)) add({"Hair", head, {}, {}, glm::vec3(1.0f), mesh("hair " + style.hairStyle), Paint::Hair});
  if (style.number >= 0 && style.number <= 99)
    add({"Number", torso, {0.0f, s.torso * 0.56f, -s.chestDepth * 0.97f - 0.012f}, {}, glm::vec3(0.15f), numberMeshName(style.number), Paint::Number});
  for (float side : {-1.0f, 1.0f}) {
    const std::string tail = side < 0.0f ? " L" : " R";
    // The clips name joints by these strings, side letter included, so a renamed part would no
    // longer match their keys. The rest turn holds the arms 7 degrees away from the body.
    const int upper = add({"Upper Arm" + tail, torso, {side * s.shoulderHalf, s.torso - s.armRadius * 1.3f, 0.0f}, {0.0f, 0.0f, side * 7.0f},
                           glm::vec3(1.0f), mesh("upper arm"), Paint::Kit});
    const int fore = add({"Forearm" + tail, upper, {0.0f, -s.upperArm, 0.0f}, {-8.0f, 0.0f, 0.0f}, glm::vec3(1.0f), mesh("forearm"),
                          style.keeper ? Paint::Kit : Paint::Skin});
    add({"Hand" + tail, fore, {0.0f, -s.forearm, 0.0f}, {}, glm::vec3(1.0f), mesh(style.keeper ? "glove" : "hand"),
         style.keeper ? Paint::Gloves : Paint::Skin});
  }
  for (float side : {-1.0f, 1.0f}) {
    const std::string tail = side < 0.0f ? " L" : " R";
    const int thigh = add({"Thigh" + tail, pelvis, {side * s.hipHalf, 0.0f, 0.0f}, {}, glm::vec3(1.0f), mesh("thigh"), Paint::Skin});
    const int shin = add({"Shin" + tail, thigh, {0.0f, -s.thigh, 0.0f}, {}, glm::vec3(1.0f), mesh("shin"), Paint::Socks});
    add({"Boot" + tail, shin, {0.0f, -s.shin, 0.0f}, {}, glm::vec3(1.0f), mesh("boot"), Paint::Boots});
  }
  return parts;
}

render::MeshData makePartMesh(const BodyShape& s, std::string_view part) {
  render::MeshData m;
  // The torso, head and hair return early because they carry colours of their own, which the white
  // paint at the end would wipe out.
  if (part == "torso") return torsoMesh(s);
  if (part == "shorts") m = shortsMesh(s);
  else if (part == "upper arm") m = limb(s.upperArm, s.armRadius, s.armRadius * 0.9f);
  else if (part == "forearm") m = limb(s.forearm, s.forearmRadius, s.forearmRadius * 0.82f);
  else if (part == "hand") m = handMesh(s.forearmRadius * 1.15f, s.forearmRadius * 1.1f);
  else if (part == "glove") m = handMesh(s.forearmRadius * 2.0f, s.forearmRadius * 1.7f);
  else if (part == "thigh") m = limb(s.thigh, s.thighRadius, s.thighRadius * 0.72f);
  else if (part == "shin") m = limb(s.shin, s.shinRadius, s.shinRadius * 0.62f);
  else if (part == "boot") m = bootMesh(s);
  else if (part == "head") return headMesh(s);
  else if (part.starts_with("hair ")) return hairMesh(s, part.substr(5));
  else return {};
  paint(m, kWhite);
  return m;
}

render::MeshData makeNumberMesh(int number) {
  render::MeshData m;
  if (number < 0 || number > 99) return m;
  if (number < 10) {
    addDigit(m, number, 0.0f);
  } else {
    addDigit(m, number / 10, -0.36f);
    addDigit(m, number % 10, 0.36f);
  }
  return m;
}

void appendMesh(render::MeshData& dst, const render::MeshData& src, const glm::mat4& transform, const glm::vec4& tint) {
  // Taken before anything is added: with 24 vertices in dst, index 3 of src becomes 27. src must
  // not be dst itself, as the loop below would then chase its own growing end.
  const uint32_t base = static_cast<uint32_t>(dst.positions.size());
  if (dst.colors.size() < dst.positions.size()) dst.colors.resize(dst.positions.size(), kWhite);
  // The inverse transpose keeps normals square to the surface under uneven scaling; it needs a
  // transform that can be inverted, so no zero scale.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (size_t i = 0; i < src.positions.size(); ++i) {
    dst.positions.push_back(glm::vec3(transform * glm::vec4(src.positions[i], 1.0f)));
    // src needs a normal for each position; uvs and colours have a fallback.
    dst.normals.push_back(glm::normalize(normalMatrix * src.normals[i]));
    dst.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : glm::vec2(0.0f));
    dst.colors.push_back((i < src.colors.size() ? src.colors[i] : kWhite) * tint);
  }
  for (uint32_t index : src.indices) dst.indices.push_back(base + index);
}

render::MeshData makeFootballerMesh(const BodyShape& shape, const FigureStyle& style, const FigureColours& colours) {
  const std::vector<PartPlan> parts = footballerParts(shape, style);
  std::vector<glm::mat4> world(parts.size());
  render::MeshData m;
  for (size_t i = 0; i < parts.size(); ++i) {
    const PartPlan& p = parts[i];
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), p.at) * glm::mat4_cast(engine::eulerToQuat(p.rest)) * glm::scale(glm::mat4(1.0f), p.scale);
    // Parents come earlier in the list, so their matrix is ready. A part's scale passes on to its
    // children; only the number has one other than 1, and it has no children.
    world[i] = p.parent < 0 ? local : world[static_cast<size_t>(p.parent)] * local;
    const std::string prefix = "footballer " + shape.name + " ";
    render::MeshData part = p.mesh.starts_with(prefix) ? makePartMesh(shape, std::string_view(p.mesh).substr(prefix.size()))
                                                       : makeNumberMesh(style.number);
    appendMesh(m, part, world[i], colours.of(p.paint));
  }
  return m;
}

void registerFootballerMeshes() {
  // Each part's bounding sphere is measured from its mesh when a frame first needs it: a run
  // that draws no footballer builds none of them.
  for (const BodyShape& shape : bodyShapes()) {
    for (std::string_view word : kPartWords) {
      engine::registerMesh(partMeshName(shape.name, word), {[shape, w = std::string(word)](int) { return makePartMesh(shape, w); },
                                                            false, engine::kMeasuredRadius});
    }
  }
  for (int n = 0; n <= 99; ++n) engine::registerMesh(numberMeshName(n), {[n](int) { return makeNumberMesh(n); }, false, 0.72f});
}

// clang-format on
}  // namespace game::figure
