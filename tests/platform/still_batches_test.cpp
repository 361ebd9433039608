// Tests of what the renderer does with meshes that stand still: the frame counts of StillItems,
// the move into world space of merged meshes, and real frames drawn off-screen with merging
// and the still layer on, compared pixel for pixel with the same frames drawn whole; then what
// must never show: a stale picture after an item moves, its mesh changes, or the camera turns.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera/CameraMath.h"
#include "platform/render/GlContext.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/StillBatches.h"

namespace engine::render {
namespace {

glm::mat4 trs(glm::vec3 t, glm::vec3 s = glm::vec3(1.0f)) { return glm::scale(glm::translate(glm::mat4(1.0f), t), s); }

TEST(StillItems, CountsTheFramesAnItemStoodStillAndStartsAgainOnAnyChange) {
  StillItems still;
  DrawItem box{1, trs({1, 2, 3}), {glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)}, true};
  for (uint32_t frame = 0; frame < 5; ++frame) {
    still.next();
    EXPECT_EQ(still.seen(box, 0), frame);
  }
  struct Change {
    const char* what;
    DrawItem item;
    uint64_t version;
  };
  DrawItem moved = box, recoloured = box, otherMesh = box, unlit = box;
  moved.model = trs({1, 2, 3.001f});
  recoloured.material.color.r = 0.51f;
  otherMesh.mesh = 2;
  unlit.material.unlit = true;
  for (const Change& c : {Change{"moved", moved, 0}, Change{"recoloured", recoloured, 0}, Change{"another mesh", otherMesh, 0},
                          Change{"unlit", unlit, 0}, Change{"its mesh updated", box, 1}}) {
    StillItems s;
    for (int i = 0; i < 3; ++i) {
      s.next();
      s.seen(box, 0);
    }
    s.next();
    EXPECT_EQ(s.seen(c.item, c.version), 0u) << c.what;
  }
  // An item not drawn in a frame starts again from 0.
  still.next();
  still.next();
  EXPECT_EQ(still.seen(box, 0), 0u);
}

TEST(StillBatches, AppendInWorldMovesTurnsAndColoursLikeTheLitProgram) {
  const std::vector<PackedVertex> mesh{{{1, 0, 0}, {1, 0, 0}, {0.25f, 0.5f}, {0.5f, 1.0f, 1.0f, 1.0f}},
                                       {{0, 1, 0}, {0, 1, 0}, {1, 1}, {1, 1, 1, 1}},
                                       {{0, 0, 1}, {0, 0, 1}, {0, 0}, {1, 1, 1, 0.5f}}};
  const std::vector<uint32_t> idx{0, 1, 2};
  DrawItem d;
  // Turned a quarter about Y, stretched 2x along X, moved up 5.
  d.model = glm::translate(glm::mat4(1.0f), {0, 5, 0}) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 1, 0}) *
            glm::scale(glm::mat4(1.0f), {2, 1, 1});
  d.material.color = {0.8f, 0.6f, 0.4f, 1.0f};
  std::vector<PackedVertex> v{mesh.front()};  // something already in the batch
  std::vector<uint32_t> out{0};
  appendInWorld(mesh, idx, d, v, out);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(out, (std::vector<uint32_t>{0, 1, 2, 3})) << "indices shifted past what was there";
  for (size_t i = 0; i < mesh.size(); ++i) {
    const glm::vec3 want = glm::vec3(d.model * glm::vec4(mesh[i].pos, 1.0f));
    EXPECT_LT(glm::distance(v[i + 1].pos, want), 1e-5f) << i;
    EXPECT_NEAR(glm::length(v[i + 1].normal), 1.0f, 1e-5f) << i;
    EXPECT_EQ(v[i + 1].uv, mesh[i].uv);
    EXPECT_EQ(v[i + 1].color, d.material.color) << "without vertex colours the material's colour";
  }
  // The X normal turns to -Z (a quarter about Y); the stretch does not tilt normals of a box.
  EXPECT_LT(glm::distance(v[1].normal, glm::vec3(0, 0, -1)), 1e-5f);
  EXPECT_LT(glm::distance(v[3].normal, glm::vec3(1, 0, 0)), 1e-5f);

  d.material.vertexColors = true;
  v.clear();
  out.clear();
  appendInWorld(mesh, idx, d, v, out);
  EXPECT_EQ(v[0].color, d.material.color * mesh[0].color);
  EXPECT_EQ(v[2].color, d.material.color * mesh[2].color);

  // A stretched sphere's normals follow the inverse transpose, not the model.
  DrawItem squash;
  squash.model = glm::scale(glm::mat4(1.0f), {1, 4, 1});
  const glm::vec3 n = glm::normalize(glm::vec3(1, 1, 0));
  v.clear();
  out.clear();
  appendInWorld({{n, n, {0, 0}, {1, 1, 1, 1}}}, {0, 0, 0}, squash, v, out);
  EXPECT_LT(glm::distance(v[0].normal, glm::normalize(glm::vec3(1, 0.25f, 0))), 1e-5f);
}

// Two renderers in one off-screen context: one draws every frame whole, the other merges and
// keeps a still layer; the pictures must match.
class StillFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    ctx_ = OffscreenContext::create(480, 800, &err);
    if (!ctx_) GTEST_SKIP() << "no EGL display: " << err;
    RendererOptions still;
    still.mergeStill = true;
    still.reuseStillLayer = true;
    ASSERT_TRUE(whole_.init(&err)) << err;
    ASSERT_TRUE(still_.init(&err, still)) << err;
    for (Renderer* r : {&whole_, &still_}) {
      plane_.push_back(r->upload(makePlane(60.0f, 60.0f, 4)));
      sphere_.push_back(r->upload(makeSphere(32, 16)));
      box_.push_back(r->upload(makeBox()));
      big_.push_back(r->upload(makeGrid(4.0f, 4.0f, 80, 80)));  // more vertices than are merged
    }
  }

  // A pitch, a row of boxes, a ball and a big panel, seen from behind the ball; `k` picks the
  // renderer's handles (0: whole, 1: still).
  FrameDesc scene(size_t k) const {
    FrameDesc f;
    f.camera.position = {0.0f, 3.0f, -8.0f};
    const glm::vec3 dir = glm::normalize(glm::vec3(0.0f, 1.0f, 0.0f) - f.camera.position);
    const glm::vec3 r = glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir));
    f.camera.rotation = glm::quat_cast(glm::mat3(r, glm::cross(dir, r), dir));
    f.lightDir = {0.4f, -1.0f, 0.6f};
    f.draws.push_back({plane_[k], glm::mat4(1.0f), {glm::vec4(0.2f, 0.55f, 0.2f, 1.0f)}, false});
    for (int i = 0; i < 6; ++i)
      f.draws.push_back({box_[k],
                         trs({-3.0f + 1.2f * static_cast<float>(i), 0.5f, 3.0f}),
                         {glm::vec4(0.2f + 0.1f * static_cast<float>(i), 0.3f, 0.8f, 1.0f)},
                         true});
    Material unlit{glm::vec4(1.0f, 0.9f, 0.2f, 1.0f)};
    unlit.unlit = true;
    f.draws.push_back({box_[k], trs({0.0f, 0.01f, 1.0f}, {6.0f, 0.02f, 0.1f}), unlit, false});
    f.draws.push_back({sphere_[k], trs({0.0f, 1.0f, 0.0f}, glm::vec3(2.0f)), {glm::vec4(0.85f, 0.1f, 0.1f, 1.0f)}, true});
    f.draws.push_back({big_[k],
                       glm::rotate(trs({3.0f, 2.0f, 6.0f}), glm::radians(-90.0f), {1, 0, 0}),
                       {glm::vec4(0.9f, 0.9f, 0.9f, 1.0f)},
                       false});
    return f;
  }

  std::vector<uint8_t> draw(Renderer& r, const FrameDesc& f) {
    ctx_->bindFramebuffer();
    r.render(f, 480, 800);
    return r.readPixels(480, 800);
  }

  // Draws `make(k)` with both renderers (`frames` times with the still one) and compares.
  void expectSame(const std::function<FrameDesc(size_t)>& make, int frames, const char* what) {
    std::vector<uint8_t> a = draw(whole_, make(0)), b;
    for (int i = 0; i < frames; ++i) b = draw(still_, make(1));
    ASSERT_EQ(a.size(), b.size());
    size_t differ = 0, worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      const size_t d = static_cast<size_t>(std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])));
      worst = std::max(worst, d);
      differ += d > 0 ? 1 : 0;
    }
    EXPECT_LE(worst, 2u) << what;
    EXPECT_LT(differ, a.size() / 1000) << what << ": " << differ << " channels differ";
  }

  std::unique_ptr<OffscreenContext> ctx_;
  Renderer whole_, still_;
  std::vector<MeshHandle> plane_, sphere_, box_, big_;
};

TEST_F(StillFrames, AStillSceneIsMergedAndCopiedYetLooksTheSame) {
  expectSame([&](size_t k) { return scene(k); }, 1, "first frame");
  EXPECT_EQ(still_.stats().mergedItems, 0) << "nothing has stood still yet";
  expectSame([&](size_t k) { return scene(k); }, 40, "after 40 frames");
  const RenderStats& s = still_.stats();
  EXPECT_EQ(s.layerItems, 10) << "every opaque item comes from the layer";
  EXPECT_EQ(s.layerRebuilds, 0) << "the layer was drawn once, frames ago";
  EXPECT_LT(s.drawCalls, whole_.stats().drawCalls);
}

TEST_F(StillFrames, WhatMovesChangesOrTurnsShowsInTheVeryNextFrame) {
  expectSame([&](size_t k) { return scene(k); }, 40, "settled");
  // One box moved, the ball recoloured, the panel's mesh rewritten, the camera turned: each
  // right after the scene settled, and again once the change itself has settled.
  MeshData bent = makeGrid(4.0f, 4.0f, 80, 80);
  for (glm::vec3& p : bent.positions) p.y += 0.5f * p.x;
  const std::vector<std::pair<const char*, std::function<FrameDesc(size_t)>>> changes{
      {"a box moved",
       [&](size_t k) {
         FrameDesc f = scene(k);
         f.draws[3].model = trs({-0.6f, 1.5f, 2.0f});
         return f;
       }},
      {"the ball recoloured",
       [&](size_t k) {
         FrameDesc f = scene(k);
         f.draws[8].material.color = {0.1f, 0.1f, 0.9f, 1.0f};
         return f;
       }},
      {"the camera turned",
       [&](size_t k) {
         FrameDesc f = scene(k);
         f.camera.rotation = glm::angleAxis(glm::radians(4.0f), glm::vec3(0, 1, 0)) * f.camera.rotation;
         return f;
       }},
      {"an item gone",
       [&](size_t k) {
         FrameDesc f = scene(k);
         f.draws.erase(f.draws.begin() + 4);
         return f;
       }},
  };
  for (const auto& [what, make] : changes) {
    expectSame([&](size_t k) { return scene(k); }, 40, "settled again");
    expectSame(make, 1, what);
    expectSame(make, 40, what);
  }
  // A mesh rewritten in place (same handle and counts): its new vertices show at once, merged
  // or in the layer.
  expectSame([&](size_t k) { return scene(k); }, 40, "settled again");
  ASSERT_TRUE(whole_.updateMesh(big_[0], bent));
  ASSERT_TRUE(still_.updateMesh(big_[1], bent));
  expectSame([&](size_t k) { return scene(k); }, 1, "the panel's mesh rewritten");
  const MeshData smallBent = [] {
    MeshData m = makeBox();
    for (glm::vec3& p : m.positions) p.x *= 3.0f;
    return m;
  }();
  ASSERT_TRUE(whole_.updateMesh(box_[0], smallBent));
  ASSERT_TRUE(still_.updateMesh(box_[1], smallBent));
  expectSame([&](size_t k) { return scene(k); }, 1, "the boxes' mesh rewritten (merged ones)");
}

TEST_F(StillFrames, ALetterboxedViewAndATransparentItemAreDrawnRight) {
  // A viewport that is not 3:5 has bars: the layer is not used, merging still is.
  auto drawBoth = [&](int w, int h, int frames) {
    std::string err;
    EXPECT_TRUE(ctx_->resize(w, h, &err)) << err;
    ctx_->bindFramebuffer();
    whole_.render(scene(0), w, h);
    const std::vector<uint8_t> a = whole_.readPixels(w, h);
    std::vector<uint8_t> b;
    for (int i = 0; i < frames; ++i) {
      still_.render(scene(1), w, h);
      b = still_.readPixels(w, h);
    }
    size_t worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
      worst = std::max(worst, static_cast<size_t>(std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]))));
    EXPECT_LE(worst, 2u) << w << "x" << h;
  };
  drawBoth(600, 800, 40);
  EXPECT_EQ(still_.stats().layerItems, 0);
  EXPECT_GT(still_.stats().mergedItems, 0);
  drawBoth(480, 800, 40);
  EXPECT_GT(still_.stats().layerItems, 0);
  // A see-through panel in front is drawn every frame over the layer, blending with it.
  expectSame(
      [&](size_t k) {
        FrameDesc f = scene(k);
        f.draws.push_back({box_[k], trs({0.0f, 1.0f, -2.0f}, {2.0f, 2.0f, 0.1f}), {glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)}, false});
        return f;
      },
      40, "a transparent box in front");
}

}  // namespace
}  // namespace engine::render

namespace engine::render {
namespace {

// Meshes keep no CPU copy: what a still batch is built from is read back from the GPU buffers,
// the mesh as last uploaded or updated, and only for meshes small enough to join a batch.
TEST(MeshStoreReadBack, GivesTheUploadedVerticesOfBatchableMeshesOnly) {
  std::string err;
  auto ctx = OffscreenContext::create(16, 16, &err);
  if (!ctx) GTEST_SKIP() << "no EGL display: " << err;
  MeshStore store;
  store.allowBatching(true);
  MeshData box = makeBox();
  const MeshHandle small = store.add(box);
  const MeshHandle big = store.add(makeSphere(128, 64));  // over kMaxBatchedVertices
  ASSERT_GT(store.at(big).vertexCount, kMaxBatchedVertices);
  std::vector<PackedVertex> v;
  std::vector<uint32_t> idx;

  ASSERT_TRUE(store.readBack(store.at(small), v, idx));
  ASSERT_EQ(v.size(), box.positions.size());
  EXPECT_EQ(idx, box.indices);
  for (size_t i = 0; i < v.size(); ++i) {
    EXPECT_EQ(v[i].pos, box.positions[i]) << i;
    EXPECT_EQ(v[i].normal, box.normals[i]) << i;
    EXPECT_EQ(v[i].uv, box.uvs[i]) << i;
    EXPECT_EQ(v[i].color, glm::vec4(1.0f)) << i;
  }
  // After an update in place the new vertices come back.
  for (glm::vec3& p : box.positions) p += glm::vec3(0.0f, 2.0f, 0.0f);
  ASSERT_TRUE(store.update(small, box));
  ASSERT_TRUE(store.readBack(store.at(small), v, idx));
  EXPECT_EQ(v.front().pos, box.positions.front());
  EXPECT_EQ(v.back().pos, box.positions.back());

  EXPECT_FALSE(store.readBack(store.at(big), v, idx));
  EXPECT_TRUE(v.empty() && idx.empty());
  // A store that does not batch keeps nothing to read back.
  MeshStore plain;
  EXPECT_FALSE(plain.readBack(plain.at(plain.add(makeBox())), v, idx));
  store.clear();
  plain.clear();
}

}  // namespace
}  // namespace engine::render
