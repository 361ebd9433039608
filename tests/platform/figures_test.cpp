// Figure meshes: where a copy's vertices land (the sums the vertex stage does), the mesh posed on
// the CPU copy by copy, the faults validation names, and frames drawn off-screen from a figure
// mesh and from the same mesh posed on the CPU, compared byte for byte in every shadow mode, also
// once they stand still and are merged.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Figures.h"
#include "platform/render/GlContext.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshStore.h"
#include "platform/render/Renderer.h"
#include "support/ShadowModeNames.h"

namespace engine::render {
namespace {

// A copy with numbers that are exact in binary, so that the expected sums are plain to read.
Figure sampleFigure() {
  Figure f;
  f.feet = {10.0f, 2.0f, -4.0f};
  f.lift = 0.5f;
  f.x[0] = 20.0f, f.x[1] = 21.0f, f.x[2] = 22.0f, f.x[3] = 23.0f;
  for (int i = 0; i < 6; ++i) f.shift[i] = 0.125f * static_cast<float>(i + 1);
  f.y[0] = 30.0f, f.y[1] = 31.0f;
  f.colors[0] = {1, 0, 0, 1}, f.colors[1] = {0, 1, 0, 1}, f.colors[2] = {0, 0, 1, 1}, f.colors[3] = {1, 1, 0, 1};
  return f;
}

TEST(Figures, AVertexTakesItsOffsetOrThePosesNumbersBySlot) {
  const Figure f = sampleFigure();
  struct Case {
    const char* what;
    glm::vec3 offset;
    glm::vec4 slots;
    glm::vec3 at;
    glm::vec4 color;
  };
  const Case cases[] = {
      {"offsets from the feet, the first shift, the lift",
       {1.0f, 3.0f, 0.25f},
       figureSlots(0, 0, 0, 0),
       {11.125f, 5.5f, -3.75f},
       {1, 0, 0, 1}},
      {"x from the pose", {1.0f, 3.0f, 0.25f}, figureSlots(3, 0, 0, 1), {22.125f, 5.5f, -3.75f}, {0, 1, 0, 1}},
      {"y from the pose, lifted", {1.0f, 3.0f, 0.25f}, figureSlots(0, 2, 0, 2), {11.125f, 31.5f, -3.75f}, {0, 0, 1, 1}},
      {"the last slots", {-1.0f, -1.0f, -1.0f}, figureSlots(4, 1, 5, 3), {23.75f, 30.5f, -5.0f}, {1, 1, 0, 1}},
      {"z is always the offset's", {0.0f, 0.0f, 2.0f}, figureSlots(1, 1, 3, 0), {20.5f, 30.5f, -2.0f}, {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(figureVertex(f, c.offset, c.slots), c.at) << c.what;
    EXPECT_EQ(figureColor(f, c.slots), c.color) << c.what;
  }
}

// A figure of two quads, the second with its x and y from the pose.
MeshData twoQuadFigure() {
  MeshData m;
  const glm::vec3 p[8] = {{-0.5f, 0, 0},         {0.5f, 0, 0},         {0.5f, 1, 0},         {-0.5f, 1, 0},
                          {-0.2f, 1.1f, -0.01f}, {0.2f, 1.1f, -0.01f}, {0.2f, 1.5f, -0.01f}, {-0.2f, 1.5f, -0.01f}};
  const glm::vec4 slots[8] = {figureSlots(0, 0, 0, 0), figureSlots(0, 0, 0, 0), figureSlots(0, 0, 1, 1), figureSlots(0, 0, 1, 1),
                              figureSlots(1, 1, 4, 2), figureSlots(2, 1, 4, 2), figureSlots(2, 2, 5, 3), figureSlots(1, 2, 5, 3)};
  for (int i = 0; i < 8; ++i) {
    m.positions.push_back(p[i]);
    m.normals.emplace_back(0, 0, -1);
    m.uvs.emplace_back(0, 0);
    m.colors.push_back(slots[i]);
  }
  // Seen from -Z (a camera looking along +Z), wound as the renderer expects.
  m.indices = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
  return m;
}

TEST(Figures, PosedOnTheCpuCopyAfterCopyWithTheFiguresTrianglesInOrder) {
  MeshData m = twoQuadFigure();
  EXPECT_EQ(posedFigures(m).positions, m.positions) << "a mesh without figures is as it is";
  Figure a = sampleFigure(), b = sampleFigure();
  b.feet.x = -10.0f;
  b.colors[2] = {0.5f, 0.5f, 0.5f, 1.0f};
  m.figures = {a, b};
  const MeshData posed = posedFigures(m);
  ASSERT_EQ(posed.validate(), "");
  ASSERT_EQ(posed.vertexCount(), 16u);
  ASSERT_EQ(posed.indices.size(), 24u);
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(posed.indices[i], m.indices[i]);
    EXPECT_EQ(posed.indices[12 + i], m.indices[i] + 8) << "the second copy's triangles follow the first's";
  }
  for (size_t v = 0; v < 8; ++v) {
    EXPECT_EQ(posed.positions[v], figureVertex(a, m.positions[v], m.colors[v]));
    EXPECT_EQ(posed.positions[8 + v], figureVertex(b, m.positions[v], m.colors[v]));
    EXPECT_EQ(posed.colors[8 + v], figureColor(b, m.colors[v]));
    EXPECT_EQ(posed.normals[8 + v], m.normals[v]);
  }
  EXPECT_EQ(posed.positions[8].x, -10.5f + 0.125f) << "the second copy stands at its own feet";
}

TEST(Figures, ValidationNamesABadFigureMesh) {
  struct Case {
    const char* what;
    void (*spoil)(MeshData&);
    const char* fault;  // "" for none
  };
  const Case cases[] = {
      {"a good one", [](MeshData&) {}, ""},
      {"no slots", [](MeshData& m) { m.colors.clear(); }, "figure mesh has no slots"},
      {"an x slot past 4", [](MeshData& m) { m.colors[3].x = 5; }, "vertex 3 has a slot out of range"},
      {"a colour slot past 3", [](MeshData& m) { m.colors[0].w = 4; }, "vertex 0 has a slot out of range"},
      {"a negative slot", [](MeshData& m) { m.colors[7].y = -1; }, "vertex 7 has a slot out of range"},
      {"half a slot", [](MeshData& m) { m.colors[5].z = 1.5f; }, "vertex 5 has a slot out of range"},
  };
  for (const Case& c : cases) {
    MeshData m = twoQuadFigure();
    m.figures = {sampleFigure()};
    c.spoil(m);
    const std::string fault = m.validate();
    if (*c.fault == '\0') EXPECT_EQ(fault, "") << c.what;
    else EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
  }
  MeshData plain = twoQuadFigure();
  plain.colors[0].x = 9;  // ordinary colours are not slots
  EXPECT_EQ(plain.validate(), "");
}

// One renderer; each frame drawn once with a figure mesh and once with the same copies posed on
// the CPU as a plain mesh: the two must come out the same, byte for byte.
class FigureFrames : public ::testing::TestWithParam<ShadowMode> {
 protected:
  void SetUp() override {
    std::string err;
    ctx_ = OffscreenContext::create(480, 800, &err);
    if (!ctx_) GTEST_SKIP() << "no EGL display: " << err;
    RendererOptions options;
    options.shadows = GetParam();
    ASSERT_TRUE(r_.init(&err, options)) << err;
    plane_ = r_.upload(makePlane(60.0f, 60.0f, 4));
    ball_ = r_.upload(makeSphere(24, 12));
  }

  // `n` copies in rows far from the mesh's own origin, with leans, lifts and colours drawn at
  // random: numbers that are not exact in binary, as a crowd's are.
  static MeshData crowd(int n, uint32_t seed) {
    MeshData m = twoQuadFigure();
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int i = 0; i < n; ++i) {
      Figure f;
      f.feet = {-4.0f + 0.7f * static_cast<float>(i % 12) + 0.1f * u(rng), 0.3f * static_cast<float>(i / 12),
                30.0f + 0.8f * static_cast<float>(i / 12)};
      f.lift = 0.3f * u(rng);
      const float arms = u(rng);
      for (int k = 0; k < 4; ++k) f.x[k] = f.feet.x + (k % 2 ? 0.2f : -0.2f) + (u(rng) - 0.5f) * arms;
      for (int k = 0; k < 6; ++k) f.shift[k] = 0.06f * u(rng) * static_cast<float>(k) / 1.3f;
      f.y[0] = f.feet.y + 1.1f + 0.3f * arms, f.y[1] = f.feet.y + 1.5f + 0.7f * arms;
      for (glm::vec4& c : f.colors) c = {u(rng), u(rng), u(rng), 1.0f};
      m.figures.push_back(f);
    }
    return m;
  }

  FrameDesc scene(MeshHandle crowdMesh) const {
    FrameDesc f;
    f.camera.position = {0.0f, 3.0f, 16.0f};
    const glm::vec3 dir = glm::normalize(glm::vec3(0.0f, 1.5f, 31.0f) - f.camera.position);
    const glm::vec3 r = glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir));
    f.camera.rotation = glm::quat_cast(glm::mat3(r, glm::cross(dir, r), dir));
    f.lightDir = {0.4f, -1.0f, 0.6f};
    f.draws.push_back(
        {plane_, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 30)), {glm::vec4(0.2f, 0.55f, 0.2f, 1.0f)}, false});
    f.draws.push_back(
        {ball_, glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0.5f, 27.0f)), {glm::vec4(0.9f, 0.2f, 0.1f, 1.0f)}});
    Material painted;
    painted.vertexColors = true;
    // Turned a little, so that the model matrix plays its part.
    f.draws.push_back({crowdMesh, glm::rotate(glm::mat4(1.0f), 0.05f, glm::vec3(0, 1, 0)), painted, false});
    return f;
  }

  std::vector<uint8_t> draw(const FrameDesc& f) {
    ctx_->bindFramebuffer();
    r_.render(f, 480, 800);
    return r_.readPixels(480, 800);
  }

  static size_t differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
  }

  std::unique_ptr<OffscreenContext> ctx_;
  Renderer r_;
  MeshHandle plane_ = 0, ball_ = 0;
};

TEST_P(FigureFrames, DrawTheSamePictureAsTheCopiesPosedOnTheCpu) {
  for (int n : {1, 40, 300}) {
    const MeshData figures = crowd(n, static_cast<uint32_t>(n));
    const MeshHandle asFigures = r_.upload(figures), posed = r_.upload(posedFigures(figures));
    const std::vector<uint8_t> cpu = draw(scene(posed));
    const int cpuDraws = r_.stats().drawCalls;
    const std::vector<uint8_t> gpu = draw(scene(asFigures));
    // Everything is in view, though the figure's own vertices (around the origin) are not.
    EXPECT_EQ(r_.stats().culled, 0) << n;
    EXPECT_EQ(r_.stats().drawCalls, cpuDraws) << n << ": the copies are one draw";
    EXPECT_EQ(differing(cpu, gpu), 0u) << n << " figures: channels that differ";
    EXPECT_GT(differing(cpu, draw(scene(ball_))), 1000u) << "the crowd shows in the picture";
    r_.destroyMesh(asFigures);
    r_.destroyMesh(posed);
  }
}

TEST_P(FigureFrames, ANewPoseUploadedInPlaceDrawsAsANewUploadWould) {
  MeshData figures = crowd(60, 7);
  const MeshHandle h = r_.upload(figures);
  figures = crowd(60, 8);  // the same copies, posed otherwise
  ASSERT_TRUE(r_.updateMesh(h, figures));
  const MeshHandle fresh = r_.upload(posedFigures(figures));
  EXPECT_EQ(differing(draw(scene(fresh)), draw(scene(h))), 0u);
  EXPECT_FALSE(r_.updateMesh(h, crowd(61, 8))) << "another number of copies is a new upload";
  EXPECT_EQ(differing(draw(scene(fresh)), draw(scene(h))), 0u) << "the refused update changed nothing";
}

// What stands still is merged on the CPU from what the store reads back: a figure mesh small
// enough (all its copies counted) joins, as the same copies posed into a plain mesh would.
TEST_P(FigureFrames, AStillFigureMeshIsMergedAsItsPosedCopiesAre) {
  std::string err;
  Renderer merging;
  RendererOptions options;
  options.shadows = GetParam();
  options.mergeStill = true;
  ASSERT_TRUE(merging.init(&err, options)) << err;
  plane_ = merging.upload(makePlane(60.0f, 60.0f, 4));
  ball_ = merging.upload(makeSphere(24, 12));
  const MeshData figures = crowd(40, 3);  // 320 vertices in all
  const MeshHandle asFigures = merging.upload(figures), posed = merging.upload(posedFigures(figures));
  auto still = [&](MeshHandle crowdMesh) {
    for (int i = 0; i < 32; ++i) {
      ctx_->bindFramebuffer();
      merging.render(scene(crowdMesh), 480, 800);
    }
    return merging.readPixels(480, 800);
  };
  const std::vector<uint8_t> cpu = still(posed);
  const int merged = merging.stats().mergedItems;
  EXPECT_EQ(differing(cpu, still(asFigures)), 0u);
  EXPECT_EQ(merging.stats().mergedItems, merged) << "the figure mesh is merged as the posed one is";
  EXPECT_GE(merged, 2) << "the pitch and the crowd stand still";
  merging.shutdown();
}

TEST(FigureReadBack, GivesEveryCopyPosedWhileTheyFitABatch) {
  std::string err;
  auto ctx = OffscreenContext::create(16, 16, &err);
  if (!ctx) GTEST_SKIP() << "no EGL display: " << err;
  MeshStore store;
  store.allowBatching(true);
  MeshData few = twoQuadFigure(), many = twoQuadFigure();
  few.figures.assign(3, sampleFigure());
  few.figures[1].feet.x = 40.0f;
  few.figures[2].lift = -3.0f;
  many.figures.assign(kMaxBatchedVertices / 8 + 1, sampleFigure());
  std::vector<PackedVertex> v;
  std::vector<uint32_t> idx;
  ASSERT_TRUE(store.readBack(store.at(store.add(few)), v, idx));
  const MeshData posed = posedFigures(few);
  ASSERT_EQ(v.size(), posed.positions.size());
  EXPECT_EQ(idx, posed.indices);
  for (size_t i = 0; i < v.size(); ++i) {
    EXPECT_EQ(v[i].pos, posed.positions[i]) << i;
    EXPECT_EQ(v[i].color, posed.colors[i]) << i;
    EXPECT_EQ(v[i].normal, posed.normals[i]) << i;
  }
  EXPECT_FALSE(store.readBack(store.at(store.add(many)), v, idx)) << "more copies than a batch takes";
  store.clear();
}

INSTANTIATE_TEST_SUITE_P(ShadowModes, FigureFrames, ::testing::Values(ShadowMode::None, ShadowMode::Blob, ShadowMode::Map),
                         testing_support::shadowModeName);

}  // namespace
}  // namespace engine::render
