// Where a frame differs from the one before it: a moved mesh gives the pixels of its old and
// new place, anything else that changes gives the whole view.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/FrameDamage.h"
#include "platform/render/GlContext.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshStore.h"

using namespace engine::render;

namespace {

// A box of 1 m at (x, 0, 10) before a camera at the origin looking along +z, in a 480 x 800 view.
class FrameDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    context = OffscreenContext::create(16, 16, &err);
    ASSERT_TRUE(context) << err;
    ASSERT_TRUE(context->makeCurrent(&err)) << err;
    box = meshes.add(makeBox());
    ASSERT_NE(box, 0u);
    before.draws.push_back(item(0.0f));
    before.draws.push_back(item(3.0f));
    before.ui.push_back(UiRect{{10, 10, 100, 40}, {1, 1, 1, 1}});
  }
  void TearDown() override { meshes.clear(); }
  DrawItem item(float x, float z = 10.0f) const {
    DrawItem d;
    d.mesh = box;
    d.model = glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.0f, z));
    return d;
  }
  std::optional<std::vector<PixelRect>> areas(const FrameDesc& after) const {
    return changedAreas(before, after, view, meshes, {}, {});
  }
  // Where the box at x shows, in view pixels.
  PixelRect at(float x) const {
    return *sphereOnScreen(viewProjection(before.camera), view, {x, 0.0f, 10.0f}, meshes.at(box).radius);
  }

  std::unique_ptr<OffscreenContext> context;
  MeshStore meshes;
  MeshHandle box = 0;
  FrameDesc before;
  const Letterbox view = letterbox(480, 800);
};

bool covers(const std::vector<PixelRect>& rects, const PixelRect& r) {
  for (const PixelRect& c : rects)
    if (intersect(c, r) == r) return true;
  return false;
}

}  // namespace

TEST_F(FrameDamage, AMovedMeshGivesItsOldAndNewPlaceOnly) {
  FrameDesc after = before;
  after.draws[0] = item(0.3f);
  const auto rects = areas(after);
  ASSERT_TRUE(rects);
  ASSERT_EQ(rects->size(), 1u) << "the two places overlap: one rectangle";
  EXPECT_TRUE(covers(*rects, at(0.0f)));
  EXPECT_TRUE(covers(*rects, at(0.3f)));
  EXPECT_TRUE(intersect((*rects)[0], at(3.0f)).empty()) << "the box that stayed is not redrawn";
  const double share = 1.0 * (*rects)[0].width * (*rects)[0].height / (480.0 * 800.0);
  EXPECT_LT(share, 0.1);
}

TEST_F(FrameDamage, TwoMovedMeshesApartGiveTwoRectangles) {
  FrameDesc after = before;
  after.draws[0].model = glm::rotate(before.draws[0].model, 0.4f, glm::vec3(0, 1, 0));
  after.draws[1].model = glm::rotate(before.draws[1].model, 0.4f, glm::vec3(0, 1, 0));
  const auto rects = areas(after);
  ASSERT_TRUE(rects);
  ASSERT_EQ(rects->size(), 2u);
  EXPECT_TRUE(covers(*rects, at(0.0f)));
  EXPECT_TRUE(covers(*rects, at(3.0f)));
}

TEST_F(FrameDamage, NothingThatShowsChangedGivesNoRectangle) {
  FrameDesc after = before;
  EXPECT_EQ(areas(after), std::vector<PixelRect>{});
  after.draws[1] = item(3.0f, -10.0f);  // moved behind the camera
  EXPECT_FALSE(areas(after)) << "a mesh that reaches behind the eye cannot be bounded";
  FrameDesc outside = before;
  outside.draws[1] = item(40.0f);  // far out of the view, before it was in
  const auto rects = areas(outside);
  ASSERT_TRUE(rects);
  EXPECT_TRUE(covers(*rects, at(3.0f))) << "where it was is redrawn";
}

TEST_F(FrameDamage, AnyOtherChangeRedrawsTheWholeView) {
  struct Case {
    const char* what;
    void (*change)(FrameDesc&, const FrameDesc&);
  };
  const Case cases[] = {
      {"the camera moved", [](FrameDesc& f, const FrameDesc&) { f.camera.position.x += 0.1f; }},
      {"the light turned", [](FrameDesc& f, const FrameDesc&) { f.lightDir.x += 0.1f; }},
      {"the sky", [](FrameDesc& f, const FrameDesc&) { f.sky.r = 0.0f; }},
      {"the UI", [](FrameDesc& f, const FrameDesc&) { std::get<UiRect>(f.ui[0]).color.g = 0.5f; }},
      {"a mesh added", [](FrameDesc& f, const FrameDesc& b) { f.draws.push_back(b.draws[0]); }},
      {"a material", [](FrameDesc& f, const FrameDesc&) { f.draws[1].material.color.r = 0.2f; }},
      {"a particle", [](FrameDesc& f, const FrameDesc&) { f.particles.push_back({}); }},
      {"a 3D text", [](FrameDesc& f, const FrameDesc&) { f.texts.push_back({}); }},
      {"most of the view moved",
       [](FrameDesc& f, const FrameDesc&) {
         f.draws[0].model = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 4}), glm::vec3(3.0f));
       }},
  };
  for (const Case& c : cases) {
    FrameDesc after = before;
    c.change(after, before);
    EXPECT_FALSE(areas(after)) << c.what;
  }
}

TEST_F(FrameDamage, AMovedBlobShadowAddsItsPlaces) {
  auto quad = [](float x) {
    std::vector<FlatVertex> v;
    for (glm::vec2 c : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)})
      v.push_back({{x + c.x, -1.0f, 10.0f + c.y}, {0, 0}, {0, 0, 0, 0.5f}});
    return v;
  };
  const auto rects = changedAreas(before, before, view, meshes, quad(-3.0f), quad(-2.0f));
  ASSERT_TRUE(rects);
  ASSERT_EQ(rects->size(), 1u);
  const PixelRect was = *sphereOnScreen(viewProjection(before.camera), view, {-3.0f, -1.0f, 10.0f}, 0.5f);
  const PixelRect now = *sphereOnScreen(viewProjection(before.camera), view, {-2.0f, -1.0f, 10.0f}, 0.5f);
  // The quad lies flat, so its place is within the sphere around it.
  EXPECT_FALSE(intersect((*rects)[0], was).empty());
  EXPECT_FALSE(intersect((*rects)[0], now).empty());
  EXPECT_FALSE(changedAreas(before, before, view, meshes, quad(-3.0f), {})) << "a blob that appeared or went";
}
