// The demo scene rendered off-screen through EGL: not blank, the ball where the camera puts
// it, and hiding the ball's renderer shows the pitch there instead.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "core/GameComponents.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/present/Presenter.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"

using namespace engine;

namespace {

// Loads the Demo scene, steps it ten fixed frames and renders it into a byte buffer. The ball's
// position goes through the main camera to a screen point, and the pixel there is read from two
// renders, with the ball's renderer on and then off. No tick runs between the renders, so the
// point found once serves both.
struct Pixel {
  int r, g, b;
};

class DemoScreenshot : public ::testing::Test {
 protected:
  LogCapture log;
  ComponentRegistry registry;
  World world;
  std::unique_ptr<SceneLibrary> library;
  static constexpr int W = 480, H = 800;

  void SetUp() override {
    registerEngineComponents(registry);
    game::registerGameComponents(registry);
    game::registerGameContent();
    // The library takes the registry, so the engine and game components are registered before it
    // is built.
    library = std::make_unique<SceneLibrary>(FOOTBALL_SCENES_DIR, registry);
    ASSERT_FALSE(library->readBuildList());
    library->install(world);
    auto err = world.scenes().loadNow("Demo");
    ASSERT_FALSE(err) << *err;
    for (int i = 0; i < 10; ++i) world.tick(1.0f / 60.0f);
  }

  std::vector<uint8_t> shot() {
    std::vector<uint8_t> rgba;
    auto err = renderOffscreen(world, W, H, rgba);
    if (err) ADD_FAILURE() << *err;
    return rgba;
  }
  static Pixel at(const std::vector<uint8_t>& rgba, glm::vec2 logical) {
    // Camera points count y upwards while the buffer starts with the top row, hence the flip: with
    // H = 800, a logical y of 200 reads row 599. There is no bounds check, so callers pass points
    // inside the W by H area.
    int x = static_cast<int>(logical.x), y = H - 1 - static_cast<int>(logical.y);  // rows top first
    size_t i = (static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

}  // namespace

TEST_F(DemoScreenshot, BallIsWhereTheCameraProjectsItAndHidingItShowsThePitch) {
  GameObject* ball = world.find("Ball");
  ASSERT_NE(ball, nullptr);
  Camera* cam = world.mainCamera();
  ASSERT_NE(cam, nullptr);
  glm::vec3 s = cam->worldToScreenPoint(ball->transform().position());
  ASSERT_GT(s.z, 0.0f);
  ASSERT_TRUE(s.x > 0 && s.x < W && s.y > 0 && s.y < H) << "the ball is on screen";

  auto with = shot();
  // The size is checked before anything indexes the buffer, because a failed render only records a
  // failure in shot() and still returns.
  ASSERT_EQ(with.size(), static_cast<size_t>(W * H * 4));
  std::set<uint32_t> colours;
  // Steps 28 bytes, which samples one pixel in seven, and packs red, green and blue into one
  // integer so that the set counts distinct colours. Alpha is left out.
  for (size_t i = 0; i < with.size(); i += 4 * 7) colours.insert(with[i] << 16 | with[i + 1] << 8 | with[i + 2]);
  EXPECT_GT(colours.size(), 200u) << "a lit scene has many colours";

  // The ball is white with black panels: no colour dominates its pixels.
  Pixel b = at(with, {s.x, s.y});
  // White, grey and black have nearly equal channels, so small differences pass whichever panel
  // the point hits, while the green pitch would not.
  EXPECT_LT(std::abs(b.r - b.g), 40) << b.r << "," << b.g << "," << b.b;
  EXPECT_LT(std::abs(b.g - b.b), 40) << b.r << "," << b.g << "," << b.b;

  auto* renderer = ball->getComponentInChildren<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  renderer->setEnabled(false);
  auto without = shot();
  Pixel p = at(without, {s.x, s.y});
  EXPECT_GT(p.g, p.r + 20) << "the pitch is green there: " << p.r << "," << p.g << "," << p.b;
  EXPECT_GT(p.g, p.b + 20);
}
