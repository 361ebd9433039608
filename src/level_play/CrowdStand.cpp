// A stand block and its crowd (see CrowdStand.h). Every face of the stand and of a spectator
// faces the pitch or the sky: the crowd is seen from the pitch only, so a spectator is four flat
// quads (torso, head, two arms) and the arms fold to a point while they are down. The pose's
// arithmetic is all here, on the CPU; the GPU only picks its numbers and adds (Figures.h).
// Depends on the engine core, the animator, MeshRenderer and the figure meshes' plain maths.
#include "level_play/CrowdStand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include <glm/geometric.hpp>

#include "core/Settings.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraMath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/render/Figures.h"

namespace game {

namespace {

// A spectator is four quads facing the pitch (torso, head, left arm, right arm), 16 vertices, at
// these offsets from the feet (metres); the arms' quads as they are raised, and at rest folded
// to a point at the shoulders.
constexpr float kTorso[4] = {-0.2f, 0.2f, 0.35f, 1.0f};  // x0, x1, y0, y1
constexpr float kHead[4] = {-0.11f, 0.11f, 1.03f, 1.3f};
constexpr float kLeftArm[4] = {-0.29f, -0.19f, 0.92f, 1.52f};
constexpr float kRightArm[4] = {0.19f, 0.29f, 0.92f, 1.52f};
constexpr float kShoulderX = 0.2f, kShoulderY = 0.95f;  // where folded arms sit (x either side)
constexpr float kTorsoZ = -0.05f, kHeadZ = -0.06f, kArmZ = -0.07f;
constexpr float kSwayHeight = 1.3f;  // the height over which the sway's lean reaches its full amount
// Colour slots of a spectator figure.
constexpr int kShirtShade = 0, kShirt = 1, kSkin = 2, kHairColour = 3;
constexpr float kPi = 3.14159265f;
constexpr float kSwayRadiansPerSecond = kPi * 0.9f;  // a sway every 2.2 s or so
constexpr float kHopSeconds = 0.5f;                  // one hop of a cheer
constexpr float kBoardWidth = 6.0f;                  // hoarding boards along the front
constexpr float kRoofAboveTopRow = 4.5f;             // metres from the top row's tread to the roof
constexpr float kRoofOverhang = 0.45f;               // share of the stand's depth the roof covers
constexpr float kFasciaHeight = 1.2f;                // the roof's front edge
constexpr float kKeepColor = -1.0f;                  // a structure vertex the stand colour leaves alone
constexpr float kSwayPoseSeconds = 0.1f;             // the pose is renewed at most this often ...
constexpr float kCheerPoseSeconds = 1.0f / 30.0f;    // ... and this often in a cheer

// Whether a sphere lies at least partly inside the view of `cam`.
bool sphereInView(const engine::CameraParams& cam, glm::vec3 centre, float radius) {
  const glm::mat4 vp = engine::viewProjection(cam);
  const glm::vec4 rows[4] = {glm::vec4(vp[0][0], vp[1][0], vp[2][0], vp[3][0]), glm::vec4(vp[0][1], vp[1][1], vp[2][1], vp[3][1]),
                             glm::vec4(vp[0][2], vp[1][2], vp[2][2], vp[3][2]),
                             glm::vec4(vp[0][3], vp[1][3], vp[2][3], vp[3][3])};
  for (int i = 0; i < 3; ++i) {
    for (const glm::vec4& p : {rows[3] + rows[i], rows[3] - rows[i]}) {
      const float len = glm::length(glm::vec3(p));
      if (len > 0.0f && (glm::dot(glm::vec3(p), centre) + p.w) / len < -radius) return false;
    }
  }
  return true;
}

const std::array<glm::vec4, 8> kShirts = {{{0.78f, 0.16f, 0.16f, 1},
                                           {0.96f, 0.96f, 0.96f, 1},
                                           {0.98f, 0.66f, 0.15f, 1},
                                           {0.18f, 0.49f, 0.2f, 1},
                                           {0.42f, 0.11f, 0.6f, 1},
                                           {0.1f, 0.1f, 0.12f, 1},
                                           {0.0f, 0.51f, 0.56f, 1},
                                           {0.68f, 0.08f, 0.34f, 1}}};
const std::array<glm::vec4, 4> kSkins = {
    {{0.95f, 0.76f, 0.6f, 1}, {0.82f, 0.6f, 0.44f, 1}, {0.58f, 0.4f, 0.27f, 1}, {0.36f, 0.24f, 0.16f, 1}}};
const std::array<glm::vec4, 4> kHair = {
    {{0.12f, 0.09f, 0.07f, 1}, {0.35f, 0.22f, 0.12f, 1}, {0.8f, 0.66f, 0.38f, 1}, {0.05f, 0.05f, 0.05f, 1}}};

// Appends a quad p0 p1 p2 p3 (around its edge) facing `normal`, wound as the renderer expects.
void addQuad(engine::render::MeshData& m, const std::array<glm::vec3, 4>& p, glm::vec3 normal,
             const std::array<glm::vec4, 4>& colors) {
  const uint32_t b = static_cast<uint32_t>(m.positions.size());
  for (int i = 0; i < 4; ++i) {
    m.positions.push_back(p[static_cast<size_t>(i)]);
    m.normals.push_back(normal);
    m.uvs.emplace_back(i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f);
    m.colors.push_back(colors[static_cast<size_t>(i)]);
  }
  const bool outward = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), normal) >= 0.0f;
  if (outward) m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  else m.indices.insert(m.indices.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
}

std::array<glm::vec4, 4> same(glm::vec4 c) { return {c, c, c, c}; }

// A quad facing -Z (the pitch) spanning x0..x1, y0..y1 at depth z.
std::array<glm::vec3, 4> front(float x0, float x1, float y0, float y1, float z) {
  return {glm::vec3(x0, y0, z), glm::vec3(x1, y0, z), glm::vec3(x1, y1, z), glm::vec3(x0, y1, z)};
}

glm::vec4 shaded(glm::vec4 c, float shade) { return {glm::vec3(c) * shade, c.a}; }

}  // namespace

engine::render::MeshData CrowdStand::spectatorFigure() {
  using engine::render::figureSlots;
  engine::render::MeshData m;
  // A quad of `box` (x0, x1, y0, y1) at depth z; `xSlot`/`ySlot` 0 keeps the offsets, else the
  // first of the pose's x and y the quad's corners take; `shift` the first of its two leans.
  auto quad = [&](const float* box, float z, int xSlot, int ySlot, int shift, std::array<int, 4> colors) {
    addQuad(m, front(box[0], box[1], box[2], box[3], z), {0, 0, -1}, same(glm::vec4(0.0f)));
    const size_t b = m.positions.size() - 4;
    const int xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1};  // the corners: x0 y0, x1 y0, x1 y1, x0 y1
    for (size_t i = 0; i < 4; ++i) {
      const int c = static_cast<int>(i);
      m.colors[b + i] = figureSlots(xSlot ? xSlot + xs[c] : 0, ySlot ? ySlot + ys[c] : 0, shift + ys[c], colors[i]);
    }
  };
  quad(kTorso, kTorsoZ, 0, 0, 0, {kShirtShade, kShirtShade, kShirt, kShirt});
  quad(kHead, kHeadZ, 0, 0, 2, {kSkin, kSkin, kHairColour, kHairColour});
  quad(kLeftArm, kArmZ, 1, 1, 4, {kShirt, kShirt, kSkin, kSkin});
  quad(kRightArm, kArmZ, 3, 1, 4, {kShirt, kShirt, kSkin, kSkin});
  // The arms' own offsets: the shoulders (only z is used: the pose gives their x and y).
  for (size_t v = 8; v < 16; ++v) m.positions[v] = glm::vec3(v < 12 ? -kShoulderX : kShoulderX, kShoulderY, kArmZ);
  return m;
}

void CrowdStand::pose(const Spectator& s, float sway, float hop, float arms, engine::render::Figure& f) {
  const glm::vec3 feet = s.feet;
  f.feet = feet;
  f.lift = hop;
  // The arms move from folded at the shoulders to raised, corner by corner.
  auto raise = [arms](float rest, float up) { return rest + (up - rest) * arms; };
  const float leftRest = feet.x - kShoulderX, rightRest = feet.x + kShoulderX, shoulder = feet.y + kShoulderY;
  f.x[0] = raise(leftRest, feet.x + kLeftArm[0]);
  f.x[1] = raise(leftRest, feet.x + kLeftArm[1]);
  f.x[2] = raise(rightRest, feet.x + kRightArm[0]);
  f.x[3] = raise(rightRest, feet.x + kRightArm[1]);
  f.y[0] = raise(shoulder, feet.y + kLeftArm[2]);
  f.y[1] = raise(shoulder, feet.y + kLeftArm[3]);
  // The sway leans each height sideways, in proportion to its height over the feet.
  auto lean = [&](float y) { return sway * (y - feet.y) / kSwayHeight; };
  const float heights[6] = {feet.y + kTorso[2], feet.y + kTorso[3], feet.y + kHead[2], feet.y + kHead[3], f.y[0], f.y[1]};
  for (int i = 0; i < 6; ++i) f.shift[i] = lean(heights[i]);
}

void CrowdStand::reflect(engine::Reflector& r) {
  engine::field(r, "width", width);
  engine::field(r, "rows", rows);
  engine::field(r, "rowDepth", rowDepth);
  engine::field(r, "rowRise", rowRise);
  engine::field(r, "frontHeight", frontHeight);
  engine::field(r, "seatWidth", seatWidth);
  engine::field(r, "fill", fill);
  engine::field(r, "swayShare", swayShare);
  engine::field(r, "seed", seed);
  engine::field(r, "standColor", standColor);
  engine::field(r, "hoardingColor", hoardingColor);
  engine::field(r, "teamColor", teamColor);
  engine::field(r, "swayAmplitude", swayAmplitude);
  engine::field(r, "jumpHeight", jumpHeight);
  engine::field(r, "cheerSeconds", cheerSeconds);
}

void CrowdStand::start() {
  auto* renderer = getComponent<engine::MeshRenderer>();
  if (!renderer) renderer = &gameObject().addComponent<engine::MeshRenderer>();
  renderer->vertexColors = true;
  renderer->castShadows = false;
  // The meshes are only ever seen: a run that will draw no frame makes the same objects and
  // renderers without them.
  if (!world().framesDrawn()) {
    makeRenderers(nullptr);
    return;
  }
  engine::render::MeshData seats;
  const float half = std::max(width, 0.0f) * 0.5f;
  const int rowCount = std::max(rows, 0);
  const float d = std::max(rowDepth, 0.1f);
  auto tread = [&](int r) { return std::max(frontHeight - 0.5f, 0.0f) + static_cast<float>(r) * rowRise; };
  // The structure: boards along the front, then a tread and a riser per row, the back wall.
  std::vector<float> shade;
  auto structure = [&](const std::array<glm::vec3, 4>& p, glm::vec3 n, glm::vec4 color, float s) {
    addQuad(seats, p, n, same(s == kKeepColor ? color : shaded(standColor, s)));
    shade.insert(shade.end(), 4, s);
  };
  for (float x = -half; x < half - 1e-3f; x += kBoardWidth) {
    const bool white = static_cast<int>(std::floor((x + half) / kBoardWidth)) % 2 == 1;
    structure(front(x, std::min(x + kBoardWidth, half), 0.0f, frontHeight, 0.0f), {0, 0, -1},
              white ? glm::vec4(0.92f, 0.93f, 0.95f, 1) : hoardingColor, kKeepColor);
  }
  for (int r = 0; r < rowCount; ++r) {
    const float y = tread(r), z0 = static_cast<float>(r) * d, z1 = z0 + d;
    structure({glm::vec3(-half, y, z0), glm::vec3(half, y, z0), glm::vec3(half, y, z1), glm::vec3(-half, y, z1)}, {0, 1, 0},
              standColor, 1.0f);
    if (r > 0) structure(front(-half, half, tread(r - 1), y, z0), {0, 0, -1}, standColor, 0.6f);
  }
  if (rowCount > 0) {
    // The back wall, then a roof over the upper rows: its underside in the stand's shade and a
    // dark fascia along its front edge, so that the stand rises into the picture like a stadium's.
    const float top = tread(rowCount - 1), back = static_cast<float>(rowCount) * d;
    const float eaves = top + kRoofAboveTopRow, edge = back * (1.0f - kRoofOverhang);
    structure(front(-half, half, top, eaves, back), {0, 0, -1}, standColor, 0.5f);
    structure({glm::vec3(-half, eaves, edge), glm::vec3(half, eaves, edge), glm::vec3(half, eaves, back),
               glm::vec3(-half, eaves, back)},
              {0, -1, 0}, standColor, 0.32f);
    structure(front(-half, half, eaves - kFasciaHeight * 0.5f, eaves + kFasciaHeight * 0.5f, edge), {0, 0, -1},
              glm::vec4(0.16f, 0.17f, 0.2f, 1), kKeepColor);
  }
  structureShade_ = std::move(shade);
  // The spectators: one figure mesh (a spectator at rest, its arms folded to the shoulders)
  // drawn once per spectator, each copy with its own feet, colours and pose. Those who sway are
  // one mesh (on this object), the others another (on the child "Still Crowd"), which only a
  // cheer moves: between cheers the renderer can keep it as it is.
  std::array<engine::render::MeshData, 3> meshes;  // the swaying, the still, the seats
  meshes[0] = spectatorFigure();
  meshes[1] = meshes[0];
  meshes[2] = std::move(seats);
  std::vector<Spectator>& placed = spectators();
  const auto swayers =
      static_cast<size_t>(std::count_if(placed.begin(), placed.end(), [](const Spectator& s) { return s.sways; }));
  meshes[0].figures.reserve(swayers);
  meshes[1].figures.reserve(placed.size() - swayers);
  std::mt19937 rng(static_cast<uint32_t>(seed));
  std::uniform_int_distribution<size_t> pick(0, 255);
  for (Spectator& s : placed) {
    engine::render::MeshData& mesh = meshes[s.sways ? 0 : 1];
    s.figure = static_cast<uint32_t>(mesh.figures.size());
    const glm::vec4 shirt = pick(rng) % 2 == 0 ? teamColor : kShirts[pick(rng) % kShirts.size()];
    const glm::vec4 skin = kSkins[pick(rng) % kSkins.size()];
    const glm::vec4 hair = kHair[pick(rng) % kHair.size()];
    engine::render::Figure f;
    f.colors[kShirtShade] = shaded(shirt, 0.8f);
    f.colors[kShirt] = shirt;
    f.colors[kSkin] = skin;
    f.colors[kHairColour] = hair;
    pose(s, 0.0f, 0.0f, 0.0f, f);
    mesh.figures.push_back(f);
  }
  for (size_t g = 0; g < 2; ++g) {
    groups_[g] = {meshes[g].figures.size(), -1.0f, false};
    // A group with nobody in it has no mesh: the figure alone would draw as one plain spectator.
    if (meshes[g].figures.empty()) meshes[g] = {};
  }
  makeRenderers(&meshes);
}

void CrowdStand::makeRenderers(std::array<engine::render::MeshData, 3>* meshes) {
  auto* renderer = getComponent<engine::MeshRenderer>();
  // The seats never move: their own object and mesh, which the renderer can keep as they are.
  auto& seatsObject = world().createObject("Seats", &transform());
  auto& seatsRenderer = seatsObject.addComponent<engine::MeshRenderer>();
  seatsRenderer.vertexColors = true;
  seatsRenderer.castShadows = false;
  if (meshes) seatsRenderer.setCustomMesh(std::move((*meshes)[2]));
  seats_ = seatsRenderer.ref<engine::MeshRenderer>();
  if (meshes) renderer->setCustomMesh(std::move((*meshes)[0]));
  renderer->beforeDraw = [self = ref<CrowdStand>()](engine::render::MeshData& m) {
    CrowdStand* stand = self.get();
    return stand && stand->writePose(m);
  };
  auto& stillObject = world().createObject("Still Crowd", &transform());
  auto& still = stillObject.addComponent<engine::MeshRenderer>();
  still.vertexColors = true;
  still.castShadows = false;
  if (meshes) still.setCustomMesh(std::move((*meshes)[1]));
  still.beforeDraw = [self = ref<CrowdStand>()](engine::render::MeshData& m) {
    CrowdStand* stand = self.get();
    return stand && stand->writeStillPose(m);
  };
}

const std::vector<CrowdStand::Spectator>& CrowdStand::spectators() const {
  if (placed_) return spectators_;
  placed_ = true;
  spectators_.clear();
  std::mt19937 rng(static_cast<uint32_t>(seed) * 2654435761u + 1u);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float half = std::max(width, 0.0f) * 0.5f;
  const float step = std::max(seatWidth, 0.3f);
  const int perRow = static_cast<int>(std::floor(2.0f * half / step));
  const float d = std::max(rowDepth, 0.1f);
  for (int r = 0; r < std::max(rows, 0); ++r) {
    const float y = std::max(frontHeight - 0.5f, 0.0f) + static_cast<float>(r) * rowRise;
    for (int i = 0; i < perRow; ++i) {
      if (unit(rng) >= fill) continue;
      Spectator s;
      const float x = -half + (static_cast<float>(i) + 0.5f) * step + (unit(rng) - 0.5f) * 0.12f;
      s.feet = {x, y, (static_cast<float>(r) + 0.45f) * d};
      s.phase = unit(rng) * 2.0f * kPi;
      s.delay = unit(rng) * 0.3f;
      s.sways = unit(rng) < swayShare;
      spectators_.push_back(s);
    }
  }
  return spectators_;
}

std::vector<CrowdStand::Spectator>& CrowdStand::spectators() {
  static_cast<const CrowdStand&>(*this).spectators();
  return spectators_;
}

void CrowdStand::update() {
  // The clock and the cheers only pose the spectators, who are only ever seen.
  if (!world().framesDrawn()) return;
  clock_ += time().unscaledDeltaTime();
  auto* anim = getComponent<engine::Animator>();
  const bool inCheer = anim && anim->isInState("Cheer");
  if (inCheer && (!animatorCheering_ || anim->stateTime() < animatorStateTime_)) cheer();
  animatorCheering_ = inCheer;
  animatorStateTime_ = inCheer ? anim->stateTime() : 0.0f;
  if (cheering() && clock_ - cheerAt_ > cheerSeconds) cheerAt_ = -1.0f;
}

void CrowdStand::cheer() { cheerAt_ = clock_; }

void CrowdStand::setStandColor(const glm::vec4& color) {
  standColor = color;
  engine::MeshRenderer* seats = seats_.get();
  engine::render::MeshData* mesh = seats ? seats->editCustomMesh() : nullptr;
  if (!mesh) return;  // not built yet: the seats are built in this colour
  for (size_t v = 0; v < mesh->colors.size() && v < structureShade_.size(); ++v)
    if (structureShade_[v] != kKeepColor) mesh->colors[v] = shaded(standColor, structureShade_[v]);
  seats->customMeshChanged();
}

std::vector<glm::vec3> CrowdStand::spectatorPositions() const {
  std::vector<glm::vec3> out;
  out.reserve(spectators().size());
  for (const Spectator& s : spectators()) out.push_back(transform().transformPoint(s.feet));
  return out;
}

bool CrowdStand::writePose(engine::render::MeshData& mesh) { return writeGroup(0, mesh); }

bool CrowdStand::writeStillPose(engine::render::MeshData& mesh) { return writeGroup(1, mesh); }

bool CrowdStand::writeGroup(int group, engine::render::MeshData& mesh) {
  Group& g = groups_[static_cast<size_t>(group)];
  // Reduced motion (the player's setting): no sway and no hops; a cheer still raises the arms.
  const bool still = Settings(prefs()).reduceMotion();
  const bool swaying = group == 0 && swayAmplitude != 0.0f && !still;
  if (mesh.figures.size() != g.figures) return false;
  // A group that neither sways nor cheers keeps the pose it has: nothing to upload.
  if (!swaying && !cheering() && g.restPosed) return false;
  // While the game stands still (paused, an end window open) the crowd holds its pose unless
  // it cheers, so that a paused level is a still picture the window need not draw again.
  if (!cheering() && time().timeScale() == 0.0f && g.posedAt >= 0.0f) return false;
  // Renewed at most 10 times a second while the crowd sways (a step is far below a pixel at
  // that distance) and 30 times in a cheer, and only while the main camera sees the stand: a
  // stand out of view is not uploaded again.
  const float every = cheering() ? kCheerPoseSeconds : kSwayPoseSeconds;
  if (g.posedAt >= 0.0f && clock_ - g.posedAt < every) return false;
  if (const engine::Camera* cam = world().mainCamera()) {
    const float depth = std::max(rows, 0) * rowDepth,
                height = frontHeight + std::max(rows, 0) * rowRise + kRoofAboveTopRow + kFasciaHeight;
    const glm::vec3 centre = transform().transformPoint({0.0f, height * 0.5f, depth * 0.5f});
    const float radius = 0.5f * glm::length(glm::vec3(width, height, depth)) + jumpHeight + 1.0f;
    if (!sphereInView(cam->params(), centre, radius)) return false;
  }
  g.posedAt = clock_;
  g.restPosed = !cheering();
  const float sinceCheer = cheering() ? clock_ - cheerAt_ : -1.0f;
  for (const Spectator& s : spectators()) {
    if (s.sways != (group == 0)) continue;
    const float sway = swaying ? swayAmplitude * std::sin(kSwayRadiansPerSecond * clock_ + s.phase) : 0.0f;
    float hop = 0.0f, arms = 0.0f;
    const float u = sinceCheer - s.delay;
    if (sinceCheer >= 0.0f && u >= 0.0f) {
      const float left = cheerSeconds - sinceCheer;  // seconds until the cheer ends
      const float envelope = std::clamp(left / 0.4f, 0.0f, 1.0f);
      hop = still ? 0.0f : jumpHeight * std::fabs(std::sin(kPi * u / kHopSeconds)) * envelope;
      arms = std::clamp(u / 0.15f, 0.0f, 1.0f) * std::clamp(left / 0.3f, 0.0f, 1.0f);
    }
    pose(s, sway, hop, arms, mesh.figures[s.figure]);
  }
  return true;
}

}  // namespace game
