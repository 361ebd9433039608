// The menus whose models move over a still UI (the Shop's spinning balls, Character Selection's
// footballers): the UI is not drawn again each frame, only the pixels where the models moved,
// and the picture is the one a whole redraw gives. Left alone, such motion is drawn at a calmer
// rate; anything else that changes is drawn at once.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/present/Presenter.h"
#include "platform/render/GlContext.h"
#include "support/SceneFixture.h"

namespace {

class StillUi : public testing_support::GameScenes {
 protected:
  static constexpr int W = 240, H = 400;
  void SetUp() override {
    GameScenes::SetUp();
    std::string err;
    context = engine::render::OffscreenContext::create(W, H, &err);
    ASSERT_TRUE(context) << err;
    ASSERT_TRUE(context->makeCurrent(&err)) << err;
  }
  // Loads the scene, lets it settle for a second and starts the presenter on it.
  void open(const std::string& scene) {
    load(scene);
    simulate(1.0f);
    ASSERT_FALSE(presenter.init(*world));
    context->bindFramebuffer();
  }
  // Pixels whose colour differs by more than a rounding between the two pictures.
  static int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
      for (size_t c = 0; c < 3; ++c) {
        if (std::abs(a[i + c] - b[i + c]) > 24) {
          ++n;
          break;
        }
      }
    }
    return n;
  }

  std::unique_ptr<engine::render::OffscreenContext> context;
  engine::Presenter presenter;
};

}  // namespace

TEST_F(StillUi, AnIdleMenuRedrawsOnlyWhereItsModelsMove) {
  for (const char* scene : {"Shop", "Character Selection"}) {
    SCOPED_TRACE(scene);
    open(scene);
    ASSERT_TRUE(presenter.drawIfChanged(*world, W, H));
    int drawn = 0, wholeUi = 0;
    int64_t most = 0;
    for (int i = 0; i < 60; ++i) {
      frame();
      if (!presenter.drawIfChanged(*world, W, H)) continue;
      ++drawn;
      const engine::render::RenderStats& s = presenter.renderer().stats();
      wholeUi += s.wholeUi;
      if (!s.wholeUi) most = std::max(most, s.redrawnPixels);
    }
    EXPECT_GE(drawn, 30) << "the models move";
    EXPECT_LE(wholeUi, 1) << "the still UI is drawn whole once at most (the first frame the renderer keeps)";
    EXPECT_GT(most, 0);
    EXPECT_LT(most * 3, int64_t{W} * H) << "a frame redraws less than a third of the screen";

    // What was drawn in pieces is what the whole frame looks like.
    const std::vector<uint8_t> pieces = engine::render::readFramebuffer(W, H);
    presenter.draw(*world, W, H);
    EXPECT_EQ(presenter.renderer().stats().wholeUi, 1);
    EXPECT_LT(differing(pieces, engine::render::readFramebuffer(W, H)), 40);
    restart();
  }
}

TEST_F(StillUi, ModelsMovingOnAScreenLeftAloneAreDrawnAtTheCalmRate) {
  open("Shop");
  double now = 100.0;
  auto second = [&](double untouched) {
    int drawn = 0;
    for (int i = 0; i < 60; ++i) {
      frame();
      now += 1.0 / 60.0;
      drawn += presenter.drawIfChanged(*world, W, H, now, untouched) ? 1 : 0;
    }
    return drawn;
  };
  EXPECT_GE(second(0.5), 55) << "just touched: every frame";
  const int calm = second(engine::Presenter::kCalmAfter + 1.0);
  EXPECT_GE(calm, static_cast<int>(engine::Presenter::kCalmRate) - 1);
  EXPECT_LE(calm, static_cast<int>(engine::Presenter::kCalmRate) + 1);

  // Anything but motion is drawn at once, even on a calm screen: the key-list panel, right
  // after a frame was drawn.
  frame();
  now += 1.0 / 60.0;
  ASSERT_TRUE(presenter.drawIfChanged(*world, W, H, now, 0.0));
  presenter.setPanelText("Esc  back");
  now += 0.01;
  EXPECT_TRUE(presenter.drawIfChanged(*world, W, H, now, 10.0));
}
