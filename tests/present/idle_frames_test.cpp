// The presenter skips a frame that would look like the one it drew last: nothing moved, no mesh
// or texture changed, the same size. Anything that changes the picture draws again, the
// window's key-list panel too.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/present/Presenter.h"
#include "platform/render/GlContext.h"

using namespace engine;

namespace {

// An off-screen GL context of W x H made current, a recording log and an empty world.
class IdleFrames : public ::testing::Test {
 protected:
  static constexpr int W = 120, H = 200;
  void SetUp() override {
    std::string err;
    context = render::OffscreenContext::create(W, H, &err);
    ASSERT_TRUE(context) << err;
    ASSERT_TRUE(context->makeCurrent(&err)) << err;
  }
  LogCapture log;
  std::unique_ptr<render::OffscreenContext> context;
  World world;
};

}  // namespace

TEST_F(IdleFrames, AnUnchangedFrameIsNotDrawnAgainAndAnyChangeIsDrawn) {
  auto& eye = world.createObject("Eye");
  eye.addComponent<Camera>();
  eye.transform().setPosition({0.0f, 1.0f, -5.0f});
  auto& box = world.createObject("Box");
  box.addComponent<MeshRenderer>();
  world.tick(1.0f / 60.0f);

  Presenter presenter;
  ASSERT_FALSE(presenter.init(world));
  context->bindFramebuffer();
  EXPECT_TRUE(presenter.drawIfChanged(world, W, H)) << "the first frame";
  world.tick(1.0f / 60.0f);
  EXPECT_FALSE(presenter.drawIfChanged(world, W, H)) << "nothing moved";
  EXPECT_FALSE(presenter.drawIfChanged(world, W, H));

  box.transform().setPosition({0.5f, 0.0f, 0.0f});
  EXPECT_TRUE(presenter.drawIfChanged(world, W, H)) << "the box moved";
  EXPECT_FALSE(presenter.drawIfChanged(world, W, H));

  EXPECT_TRUE(presenter.drawIfChanged(world, W / 2, H / 2)) << "another size";
  EXPECT_FALSE(presenter.drawIfChanged(world, W / 2, H / 2));

  render::MeshData tri;
  tri.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  tri.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  tri.uvs = {{0, 0}, {1, 0}, {0, 1}};
  tri.indices = {0, 1, 2};
  const render::MeshHandle mesh = presenter.renderer().upload(tri);
  ASSERT_NE(mesh, 0u);
  EXPECT_TRUE(presenter.drawIfChanged(world, W / 2, H / 2)) << "a mesh was uploaded";
  tri.positions[2] = {0, 2, 0};
  ASSERT_TRUE(presenter.renderer().updateMesh(mesh, tri));
  EXPECT_TRUE(presenter.drawIfChanged(world, W / 2, H / 2)) << "a mesh's vertices moved";
  EXPECT_FALSE(presenter.drawIfChanged(world, W / 2, H / 2));
}

TEST_F(IdleFrames, TheKeyListPanelIsDrawnOverTheMiddleUntilItIsCleared) {
  world.createObject("Eye").addComponent<Camera>();
  world.tick(1.0f / 60.0f);
  Presenter presenter;
  ASSERT_FALSE(presenter.init(world));
  context->bindFramebuffer();
  auto middle = [&] {
    const std::vector<uint8_t> rgba = render::readFramebuffer(W, H);
    const size_t at = (static_cast<size_t>(H / 2) * W + W / 2) * 4;
    return rgba[at] + rgba[at + 1] + rgba[at + 2];
  };
  auto panelText = [&]() -> std::string {
    for (const auto& item : presenter.lastFrame().ui) {
      if (const auto* t = std::get_if<render::UiText>(&item)) return t->text;
    }
    return "";
  };
  ASSERT_TRUE(presenter.drawIfChanged(world, W, H));
  const int sky = middle();

  presenter.setPanelText("Esc  back\nF1  show / hide these keys");
  EXPECT_TRUE(presenter.drawIfChanged(world, W, H)) << "the panel changes the picture";
  EXPECT_EQ(panelText(), "Esc  back\nF1  show / hide these keys");
  EXPECT_LT(middle(), sky) << "a dark box over the middle";
  EXPECT_FALSE(presenter.drawIfChanged(world, W, H));
  presenter.draw(world, W, H, false);  // a screenshot's: the game's picture alone
  EXPECT_EQ(panelText(), "");
  EXPECT_EQ(middle(), sky);
  EXPECT_TRUE(presenter.drawIfChanged(world, W, H)) << "the window's next frame has the panel again";
  EXPECT_EQ(panelText(), "Esc  back\nF1  show / hide these keys");

  presenter.setPanelText("");
  EXPECT_TRUE(presenter.drawIfChanged(world, W, H));
  EXPECT_EQ(panelText(), "");
  EXPECT_EQ(middle(), sky);
}
