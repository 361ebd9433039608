// The instant replay in real levels (a keeper level, a shoot-out, a target level): a shot that counts is seen again through the
// replay camera with a copy of the ball flown along its path, slowing near its end, with the
// REPLAY mark; then the picture is the main camera's again. A press skips it; the pause
// window's switch turns it off and the store remembers. The game's main camera never changes.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "level_play/InstantReplay.h"
#include "level_play/InstantReplaySwitch.h"
#include "level_play/throwManager.h"
#include "platform/camera/Camera.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"
#include "support/Screenshot.h"

namespace {

using game::InstantReplay;
using testing_support::Screenshot;

class InstantReplayInLevel : public testing_support::GameScenes, public ::testing::WithParamInterface<const char*> {
 protected:
  InstantReplay* replay = nullptr;

  void SetUp() override {
    GameScenes::SetUp();
    play(GetParam());
    replay = object("Instant Replay").getComponent<InstantReplay>();
    ASSERT_NE(replay, nullptr);
  }

  // The ball carried 8 m up the pitch over 1.5 s (held by hand: no contact with the goal, so
  // the rules see nothing), then the shot counts: the kick controller's points rise.
  void shoot() {
    engine::GameObject& ball = object("Ball");
    ball.getComponent<engine::Rigidbody>()->isKinematic = true;
    const glm::vec3 from = ball.transform().position();
    const int frames = 90;
    for (int i = 1; i <= frames; ++i) {
      ball.transform().setPosition(from + glm::vec3(0.0f, 0.0f, 8.0f * static_cast<float>(i) / frames));
      frame();
    }
    start = from;
    throwManager()->targetcount += 1;
  }
  static game::throwManager* throwManager() { return game::throwManager::instance.get(); }
  bool waitForReplay() {
    return runUntil([&] { return replay->showing(); }, InstantReplay::kAfterSeconds + 0.1f);
  }
  glm::vec3 start{0.0f};
};

TEST_P(InstantReplayInLevel, ShowsTheShotThroughItsCameraSlowingNearTheEndThenGivesThePictureBack) {
  engine::Camera* main = world->mainCamera();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(world->viewCamera(), nullptr);
  shoot();
  ASSERT_TRUE(waitForReplay());
  engine::GameObject& ghost = object("Replay Ball");
  engine::GameObject& mark = object("Replay Mark");
  EXPECT_NE(world->viewCamera(), nullptr);
  EXPECT_NE(world->viewCamera(), main);
  EXPECT_EQ(world->mainCamera(), main) << "the game's rules and input keep their camera";
  EXPECT_TRUE(ghost.activeSelf());
  EXPECT_TRUE(mark.activeSelf());

  std::vector<float> z;
  int frames = 0;
  while (replay->showing() && frames < 600) {
    z.push_back(ghost.transform().position().z);
    EXPECT_EQ(world->mainCamera(), main);
    frame();
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0f, InstantReplay::replaySeconds(), 3.0f / 60.0f);
  EXPECT_GE(InstantReplay::replaySeconds(), 3.0f);
  EXPECT_LE(InstantReplay::replaySeconds(), 5.0f);
  ASSERT_GT(z.size(), 60u);
  EXPECT_TRUE(std::is_sorted(z.begin(), z.end())) << "the copy goes the ball's way";
  EXPECT_NEAR(z.back(), start.z + 8.0f, 0.2f) << "to where the ball was when the shot counted, and a little after";
  // The ball moved 8 m in 1.5 s: the copy at full speed covers that pace, and in the slow part
  // (the last kSlowSeconds of the path before the shot counted) 0.35 of it.
  const float fastStep = 8.0f / 90.0f;
  const size_t fastFrame = static_cast<size_t>((InstantReplay::kLeadSeconds - 1.2f) * 60.0f);
  EXPECT_NEAR(z[fastFrame + 1] - z[fastFrame], fastStep, fastStep * 0.1f);
  const size_t slowFrame = static_cast<size_t>((InstantReplay::kLeadSeconds - InstantReplay::kSlowSeconds) * 60.0f) + 6;
  EXPECT_NEAR(z[slowFrame + 1] - z[slowFrame], fastStep * InstantReplay::kSlowRate, fastStep * 0.1f);

  EXPECT_EQ(world->viewCamera(), nullptr);
  EXPECT_FALSE(ghost.activeSelf());
  EXPECT_FALSE(mark.activeSelf());
}

TEST_P(InstantReplayInLevel, APressSkipsIt) {
  shoot();
  ASSERT_TRUE(waitForReplay());
  simulate(0.5f);
  ASSERT_TRUE(replay->showing());
  engine::InputEvent down;
  down.kind = engine::InputEvent::Kind::PointerDown;
  down.position = {240.0f, 100.0f};
  world->input().queue(down);
  frame();
  EXPECT_FALSE(replay->showing());
  EXPECT_EQ(world->viewCamera(), nullptr);
  EXPECT_FALSE(object("Replay Mark").activeSelf());
}

TEST_P(InstantReplayInLevel, ThePauseWindowsSwitchTurnsItOffAndTheStoreRemembers) {
  auto* toggle = world->findAny("Pause Replay Switch")->getComponent<game::InstantReplaySwitch>();
  auto* label = world->findAny("Pause Replay Switch Label")->getComponent<engine::Text>();
  ASSERT_NE(toggle, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(world->prefs().hasKey(game::keys::kInstantReplay)) << "nothing stored until the switch is used";
  EXPECT_EQ(label->text, "REPLAYS ON");
  toggle->Toggle();
  EXPECT_EQ(world->prefs().getInt(game::keys::kInstantReplay, -1), 0);
  EXPECT_EQ(label->text, "REPLAYS OFF");
  shoot();
  EXPECT_FALSE(runUntil([&] { return replay->showing(); }, 1.0f));
  EXPECT_EQ(world->viewCamera(), nullptr);
  toggle->Toggle();
  EXPECT_EQ(world->prefs().getInt(game::keys::kInstantReplay, -1), 1);
  EXPECT_EQ(label->text, "REPLAYS ON");
}

TEST_P(InstantReplayInLevel, ThePictureIsTheReplayCamerasWithTheMark) {
  const Screenshot before(*world);
  shoot();
  ASSERT_TRUE(waitForReplay());
  const Screenshot during(*world);
  auto red = [](testing_support::Rgb c) { return c.r > 170 && c.g < 80 && c.b < 80; };
  // The mark's box: 150 x 44 px, 16 px from the left, its top 180 px below the screen's top.
  const glm::vec2 from{16.0f, 800.0f - 224.0f}, to{166.0f, 800.0f - 180.0f};
  EXPECT_GT(during.count(red, from, to), 2000) << "the REPLAY mark";
  EXPECT_LT(before.count(red, from, to), 200);
  // Below the top bar the view is another camera's: most of the pitch differs.
  EXPECT_GT(during.differingPixels(before, 24, {0.0f, 0.0f}, {480.0f, 500.0f}), 480 * 500 / 3);
}

// The live game's world texts (the points floating over a hit coin) stay out of the replay's
// picture, where the camera beside the goal would see them metres high; one still there when
// the replay ends is drawn again, and one that came during the replay is not drawn in it.
TEST_P(InstantReplayInLevel, TheLiveGamesWorldTextsAreNotDrawnInTheReplay) {
  auto& points = world->createObject("Points Over A Coin");
  points.transform().setPosition({0.0f, 2.0f, 0.0f});
  auto& before = points.addComponent<engine::TextMesh>();
  before.text = " + 1";
  shoot();
  ASSERT_TRUE(waitForReplay());
  EXPECT_FALSE(before.enabled()) << "a text from before the replay";
  auto& later = world->createObject("Points During The Replay");
  auto& during = later.addComponent<engine::TextMesh>();
  during.text = " + 2";
  frame();
  EXPECT_FALSE(during.enabled()) << "a text that came during the replay";
  ASSERT_TRUE(runUntil([&] { return !replay->showing(); }, InstantReplay::replaySeconds() + 1.0f));
  EXPECT_TRUE(before.enabled());
  EXPECT_TRUE(during.enabled());
}

// A keeper level, a shoot-out level (its own level systems) and a target level.
INSTANTIATE_TEST_SUITE_P(Levels, InstantReplayInLevel, ::testing::Values("Level 6", "Level 2", "Level 12"),
                         [](const auto& p) { return std::string(p.param).replace(5, 1, "_"); });

}  // namespace
