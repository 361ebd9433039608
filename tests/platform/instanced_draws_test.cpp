// Tests of the instanced draws: which items share a draw (InstanceGroups), frames drawn
// off-screen with instancing on and off compared byte for byte in every shadow mode, and the
// draw count of many identical bodies, which must not grow with their number.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/GlContext.h"
#include "platform/render/InstanceGroups.h"
#include "platform/render/MeshGen.h"
#include "platform/render/Renderer.h"
#include "support/ShadowModeNames.h"

namespace engine::render {
namespace {

glm::mat4 trs(glm::vec3 t, glm::vec3 s = glm::vec3(1.0f)) { return glm::scale(glm::translate(glm::mat4(1.0f), t), s); }

// The groups as indices into `items`.
std::vector<std::vector<size_t>> groupIndices(const std::vector<DrawItem>& items, SameLook same) {
  std::vector<const DrawItem*> ptrs;
  for (const DrawItem& d : items) ptrs.push_back(&d);
  std::vector<std::vector<size_t>> out;
  for (const auto& g : groupByLook(ptrs, same)) {
    out.emplace_back();
    for (const DrawItem* d : g) out.back().push_back(static_cast<size_t>(d - items.data()));
  }
  return out;
}

TEST(InstanceGroups, ItemsShareAGroupOnlyWithTheSameMeshAndMaterialInTheOrderOfTheirFirstItem) {
  const Material red{glm::vec4(0.8f, 0.1f, 0.1f, 1.0f)};
  Material textured = red, unlit = red, painted = red, twoSided = red, redder = red, negativeZero = red;
  textured.texture = 3;
  unlit.unlit = true;
  painted.vertexColors = true;
  twoSided.doubleSided = true;
  redder.color.r = 0.81f;
  negativeZero.color = {0.8f, 0.1f, 0.1f, 1.0f};
  Material zero{glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)}, minusZero{glm::vec4(-0.0f, 0.0f, 0.0f, 1.0f)};
  struct Case {
    const char* what;
    std::vector<DrawItem> items;
    std::vector<std::vector<size_t>> lit;    // MeshAndMaterial
    std::vector<std::vector<size_t>> depth;  // Mesh
  };
  const Case cases[] = {
      {"nothing", {}, {}, {}},
      {"one item", {{1, trs({0, 0, 0}), red}}, {{0}}, {{0}}},
      {"the same look apart, gathered where the first stood",
       {{1, trs({0, 0, 0}), red}, {2, trs({1, 0, 0}), red}, {1, trs({2, 0, 0}), red}, {2, trs({3, 0, 0}), red}},
       {{0, 2}, {1, 3}},
       {{0, 2}, {1, 3}}},
      {"each material field splits the lit groups, never the depth ones",
       {{1, trs({0, 0, 0}), red},
        {1, trs({1, 0, 0}), textured},
        {1, trs({2, 0, 0}), unlit},
        {1, trs({3, 0, 0}), painted},
        {1, trs({4, 0, 0}), twoSided},
        {1, trs({5, 0, 0}), redder},
        {1, trs({6, 0, 0}), red}},
       {{0, 6}, {1}, {2}, {3}, {4}, {5}},
       {{0, 1, 2, 3, 4, 5, 6}}},
      {"-0 and +0 are one colour", {{1, trs({0, 0, 0}), zero}, {1, trs({1, 0, 0}), minusZero}}, {{0, 1}}, {{0, 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(groupIndices(c.items, SameLook::MeshAndMaterial), c.lit) << c.what;
    EXPECT_EQ(groupIndices(c.items, SameLook::Mesh), c.depth) << c.what;
  }
}

// Two renderers in one off-screen context, instancing on in one and off in the other, with the
// same meshes; every frame must come out the same in both, byte for byte.
class InstancedFrames : public ::testing::TestWithParam<ShadowMode> {
 protected:
  void SetUp() override {
    std::string err;
    ctx_ = OffscreenContext::create(480, 800, &err);
    if (!ctx_) GTEST_SKIP() << "no EGL display: " << err;
    RendererOptions on, off;
    on.shadows = off.shadows = GetParam();
    off.instancing = false;
    ASSERT_TRUE(on_.init(&err, on)) << err;
    ASSERT_TRUE(off_.init(&err, off)) << err;
    const uint8_t checker[] = {255, 255, 255, 255, 40, 40, 40, 255, 40, 40, 40, 255, 255, 255, 255, 255};
    for (Renderer* r : {&on_, &off_}) {
      plane_.push_back(r->upload(makePlane(60.0f, 60.0f, 4)));
      sphere_.push_back(r->upload(makeSphere(24, 12)));
      box_.push_back(r->upload(makeBox()));
      texture_.push_back(r->uploadTexture(2, 2, checker));
    }
  }

  // A pitch seen from behind a crowd of `n` balls of one colour (some stretched and turned, so
  // their normal matrices differ), boxes of one colour, a textured pair, an unlit pair, a
  // double-sided pair and a box of its own colour; `k` picks the renderer's handles.
  FrameDesc scene(size_t k, int n) const {
    FrameDesc f;
    f.camera.position = {0.0f, 5.0f, -12.0f};
    const glm::vec3 dir = glm::normalize(glm::vec3(0.0f, 0.5f, 2.0f) - f.camera.position);
    const glm::vec3 r = glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir));
    f.camera.rotation = glm::quat_cast(glm::mat3(r, glm::cross(dir, r), dir));
    f.lightDir = {0.4f, -1.0f, 0.6f};
    f.draws.push_back({plane_[k], glm::mat4(1.0f), {glm::vec4(0.2f, 0.55f, 0.2f, 1.0f)}, false});
    const Material ball{glm::vec4(0.85f, 0.15f, 0.1f, 1.0f)}, crate{glm::vec4(0.9f, 0.7f, 0.2f, 1.0f)};
    for (int i = 0; i < n; ++i) {
      const float x = -2.0f + 0.5f * static_cast<float>(i % 8), z = 0.8f * static_cast<float>(i / 8);
      glm::mat4 m = trs({x, 0.4f + 0.1f * static_cast<float>(i % 3), z}, glm::vec3(0.5f));
      if (i % 4 == 1) m = glm::rotate(glm::scale(m, {1.0f, 1.6f, 0.8f}), glm::radians(35.0f), glm::normalize(glm::vec3(1, 1, 0)));
      f.draws.push_back({sphere_[k], m, ball, true});
      f.draws.push_back({box_[k],
                         glm::rotate(trs({x + 0.3f, 0.2f, z + 0.4f}, glm::vec3(0.3f)), 0.3f * static_cast<float>(i), {0, 1, 0}),
                         crate, true});
    }
    Material checked{glm::vec4(1.0f)}, glow{glm::vec4(0.2f, 0.9f, 1.0f, 1.0f)}, sheet{glm::vec4(0.9f, 0.9f, 0.95f, 1.0f)};
    checked.texture = texture_[k];
    glow.unlit = true;
    sheet.doubleSided = true;
    for (int i = 0; i < 2; ++i) {
      const float x = 2.5f * static_cast<float>(i);
      f.draws.push_back({box_[k], trs({-1.5f + x, 1.0f, 6.0f}), checked, true});
      f.draws.push_back({sphere_[k], trs({-0.5f + x, 2.0f, 6.0f}, glm::vec3(0.6f)), glow, false});
      f.draws.push_back({box_[k], glm::rotate(trs({-1.0f + x, 3.0f, 7.0f}, {1.5f, 1.5f, 0.05f}), 2.8f, {0, 1, 0}), sheet, true});
    }
    f.draws.push_back({box_[k], trs({2.5f, 0.5f, 1.0f}), {glm::vec4(0.3f, 0.3f, 0.9f, 1.0f)}, true});
    return f;
  }

  std::vector<uint8_t> draw(Renderer& r, const FrameDesc& f) {
    ctx_->bindFramebuffer();
    r.render(f, 480, 800);
    return r.readPixels(480, 800);
  }

  std::unique_ptr<OffscreenContext> ctx_;
  Renderer on_, off_;
  std::vector<MeshHandle> plane_, sphere_, box_;
  std::vector<TextureHandle> texture_;
};

TEST_P(InstancedFrames, DrawTheSamePictureAsOneDrawPerItem) {
  for (int n : {2, 7, 40}) {
    const std::vector<uint8_t> separate = draw(off_, scene(1, n));
    const std::vector<uint8_t> instanced = draw(on_, scene(0, n));
    EXPECT_EQ(off_.stats().instancedItems, 0) << n;
    // Everything is in view; the balls, the crates and the three pairs go out instanced.
    EXPECT_EQ(on_.stats().culled, 0) << n;
    EXPECT_EQ(on_.stats().instancedItems, 2 * n + 6) << n;
    ASSERT_EQ(separate.size(), instanced.size());
    size_t differ = 0;
    for (size_t i = 0; i < separate.size(); ++i) differ += separate[i] != instanced[i] ? 1 : 0;
    EXPECT_EQ(differ, 0u) << n << " bodies: channels that differ";
  }
}

TEST_P(InstancedFrames, DrawCallsOfManyIdenticalBodiesDoNotGrowWithTheirNumber) {
  struct Count {
    int on, off;
  };
  auto drawsFor = [&](int n) {
    draw(on_, scene(0, n));
    draw(off_, scene(1, n));
    return Count{on_.stats().drawCalls, off_.stats().drawCalls};
  };
  const Count few = drawsFor(4), many = drawsFor(48);
  EXPECT_EQ(many.on, few.on) << "instanced draws for 4 and for 48 bodies of each kind";
  // One draw per item without instancing (and one more per caster in the shadow map): the test
  // scene does tell the two apart.
  EXPECT_GE(many.off - few.off, 2 * (48 - 4)) << "separate draws";
}

INSTANTIATE_TEST_SUITE_P(ShadowModes, InstancedFrames, ::testing::Values(ShadowMode::None, ShadowMode::Blob, ShadowMode::Map),
                         testing_support::shadowModeName);

}  // namespace
}  // namespace engine::render
