// The rival's turn of a shoot-out as the player sees it: the keeper camera shows the shooter and
// the ball over the shoulder of the player's keeper, not the back of the keeper's head.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "controllers/SwitchCamera.h"
#include "match_flow/BallLauncher.h"
#include "match_flow/CamSwitch.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"
#include "support/Screenshot.h"

namespace {

using testing_support::Screenshot;

class ShootOutKeeperTurn : public testing_support::GameScenes {
 protected:
  // Plays a shoot-out to the rival's turn, up to the moment its ball is on the spot.
  void toRivalTurn(const std::string& scene) {
    play(scene);
    game::CamSwitch& cams = *game::CamSwitch::instance;
    ASSERT_TRUE(runUntil([&] { return cams.is_cam1 && !cams.is_cam2; }, 20.0f));
    cams.toOpponentTurn();
    ASSERT_TRUE(runUntil([&] { return game::BallLauncher::instance->ball.get() != nullptr; }, 6.0f)) << "no rival ball";
    frame();
  }
};

TEST_F(ShootOutKeeperTurn, TheShooterAndTheBallShowPastThePlayersKeeper) {
  for (const char* scene : {"Level 2", "Level 9", "Level 15", "Level 16"}) {
    SCOPED_TRACE(scene);
    restart();
    toRivalTurn(scene);
    ASSERT_EQ(world->mainCamera()->gameObject().name(), "Keeper Camera");
    engine::GameObject& keeper = object("Player Keeper");
    ASSERT_TRUE(keeper.activeInHierarchy());
    const Screenshot with(*world);
    keeper.setActive(false);
    const Screenshot without(*world);
    keeper.setActive(true);
    for (const char* part : {"Opp Ball Spot", "Opp Rusko Head", "Opp Rusko Shirt", "Opp Rusko Shorts"}) {
      SCOPED_TRACE(part);
      const glm::vec2 p = screenOf(part);
      // On the pitch part of the screen: below the top bar and the rows of lights.
      EXPECT_GT(p.x, 20.0f);
      EXPECT_LT(p.x, Screenshot::W - 20.0f);
      EXPECT_GT(p.y, 20.0f);
      EXPECT_LT(p.y, Screenshot::H - 160.0f);
      EXPECT_EQ(with.differingPixels(without, 24, p - glm::vec2(8.0f), p + glm::vec2(8.0f)), 0)
          << "the keeper covers it at " << p.x << ", " << p.y;
    }
    // The keeper is still in sight: the player sees the dive.
    EXPECT_GT(with.differingPixels(without), 4000);
    // ... without filling the screen (behind the keeper's shoulder he took 7 % of it): at most
    // 4 %, under the crossbar, and the goal mouth a metre either side of his waist shows.
    EXPECT_LT(with.differingPixels(without), Screenshot::W * Screenshot::H / 25) << "the keeper fills the view";
    const glm::vec3 crossbar = object("Opp Goal/Crossbar").transform().position();
    const glm::vec2 bar = screenOf(crossbar);
    EXPECT_GT(bar.y, 20.0f) << "the crossbar is out of sight";
    EXPECT_EQ(with.differingPixels(without, 24, {0.0f, bar.y + 6.0f},
                                   {static_cast<float>(Screenshot::W), static_cast<float>(Screenshot::H)}),
              0)
        << "the keeper shows above the crossbar";
    const glm::vec3 waist = keeper.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
    for (float side : {-1.1f, 1.1f}) {
      const glm::vec2 p = screenOf(waist + glm::vec3(side, 0.0f, 0.0f));
      EXPECT_EQ(with.differingPixels(without, 24, p - glm::vec2(6.0f), p + glm::vec2(6.0f)), 0) << "the goal mouth at " << side;
    }
  }
}

// Without a dive the hint goes once the rival's kick is decided, while the keeper camera still
// shows how it ended; it does not hang over the rival's banner until the hand-back.
TEST_F(ShootOutKeeperTurn, TheDiveHintGoesOnceTheRivalsKickIsDecided) {
  for (const char* scene : {"Level 2", "Level 9"}) {
    SCOPED_TRACE(scene);
    restart();
    toRivalTurn(scene);
    engine::GameObject& hint = object("Dive Hint");
    ASSERT_TRUE(hint.activeInHierarchy());
    ASSERT_TRUE(runUntil([&] { return !hint.activeInHierarchy(); }, 10.0f)) << "the hint never went";
    EXPECT_EQ(world->mainCamera()->gameObject().name(), "Keeper Camera") << "the hint stayed until the hand-back";
    EXPECT_FALSE(game::CamSwitch::instance->iscatch) << "nobody dived";
  }
}

}  // namespace

namespace {

// The hint says what the player does in the rival's turn; it shows in that turn only and goes
// once the player has dived.
TEST_F(ShootOutKeeperTurn, TheDiveHintShowsInTheRivalsTurnOnly) {
  play("Level 2");
  game::CamSwitch& cams = *game::CamSwitch::instance;
  engine::GameObject& hint = object("Dive Hint");
  ASSERT_TRUE(runUntil([&] { return cams.is_cam1 && !cams.is_cam2; }, 20.0f));
  EXPECT_FALSE(hint.activeInHierarchy()) << "in the player's kicking turn";

  cams.toOpponentTurn();
  frame();
  ASSERT_TRUE(hint.activeInHierarchy());
  EXPECT_EQ(object("Dive Hint Text").getComponent<engine::Text>()->text, "Tap left or right to dive");
  const Screenshot shown(*world);
  hint.setActive(false);
  const Screenshot hidden(*world);
  hint.setActive(true);
  EXPECT_GT(shown.differingPixels(hidden), 2000) << "the hint is drawn on the screen";

  const glm::vec2 tap{100.0f, 400.0f};
  pointer(engine::InputEvent::Kind::PointerDown, tap);
  frame();
  pointer(engine::InputEvent::Kind::PointerUp, tap);
  frame();
  ASSERT_TRUE(cams.iscatch) << "the tap through the hint makes the keeper dive";
  EXPECT_FALSE(hint.activeInHierarchy()) << "gone after the dive";

  cams.toPlayerTurn();
  frame();
  EXPECT_FALSE(hint.activeInHierarchy());
  cams.toOpponentTurn();
  frame();
  EXPECT_TRUE(hint.activeInHierarchy()) << "back for the next rival's kick";
}

}  // namespace

namespace {

// The rival's goal has a banner of its own: red, with its own words, and the player's green
// "GOAL!" stays hidden.
TEST_F(ShootOutKeeperTurn, TheRivalsGoalShowsItsOwnBanner) {
  toRivalTurn("Level 2");
  engine::GameObject& rival = object("Rival Goal Panel");
  engine::GameObject& players = object("Goal Banner Panel");
  EXPECT_FALSE(rival.activeInHierarchy());
  // No dive: the rival's kick goes in beside the keeper.
  ASSERT_TRUE(runUntil([&] { return rival.activeInHierarchy(); }, 6.0f)) << "no banner for the rival's goal";
  simulate(0.4f);
  EXPECT_FALSE(players.activeInHierarchy()) << "the player's GOAL! banner showed for the rival";
  EXPECT_EQ(object("Rival Goal Text").getComponent<engine::Text>()->text, "RIVAL SCORES");
  const Screenshot shot(*world);
  const glm::vec4 c = rival.getComponent<engine::Image>()->color * 255.0f;
  // A row along the foot of the panel, clear of its words and its rounded corners, is red.
  auto r = rival.getComponent<engine::RectTransform>()->screenRect();
  ASSERT_TRUE(r.has_value());
  int off = 0;
  for (float x = r->x + 30.0f; x < r->x + r->z - 30.0f; x += 4.0f) {
    const testing_support::Rgb p = shot.at({x, r->y + 8.0f});
    if (std::abs(p.r - c.r) > 8 || std::abs(p.g - c.g) > 8 || std::abs(p.b - c.b) > 8) ++off;
  }
  EXPECT_EQ(off, 0) << "pixels of the red panel off its colour";
  ASSERT_TRUE(runUntil([&] { return !rival.activeInHierarchy(); }, 6.0f)) << "the rival's banner closes";
}

// The view the player chose with the camera button outlives the rival's turn: the turn is handed
// back in the high view when that was showing, and in the kicking view when it was.
TEST_F(ShootOutKeeperTurn, ThePlayersChosenViewComesBackAfterTheRivalsTurn) {
  for (const bool high : {true, false}) {
    SCOPED_TRACE(high ? "high view chosen" : "kicking view kept");
    restart();
    play("Level 2");
    game::CamSwitch& cams = *game::CamSwitch::instance;
    ASSERT_TRUE(runUntil([&] { return cams.is_cam1 && !cams.is_cam2; }, 20.0f));
    // From the start the third press shows camera one (docs/ui.md: the button's three steps).
    if (high) {
      for (int i = 0; i < 3; ++i) game::SwitchCamera::instance->switchCamera();
    }
    frame();
    const std::string chosen = high ? "Camera One" : "Main Camera";
    ASSERT_EQ(world->mainCamera()->gameObject().name(), chosen);
    cams.toOpponentTurn();
    frame();
    EXPECT_EQ(world->mainCamera()->gameObject().name(), "Keeper Camera");
    cams.toPlayerTurn();
    frame();
    EXPECT_EQ(world->mainCamera()->gameObject().name(), chosen) << "the turn came back in another view";
    int listening = 0;
    for (const char* camera : {"Cameras/Main Camera", "Cameras/Camera One", "Cameras/Camera Two"}) {
      const auto* ear = object(camera).getComponent<engine::AudioListener>();
      if (ear && ear->enabled() && object(camera).activeInHierarchy()) ++listening;
    }
    EXPECT_EQ(listening, 1) << "one audio listener on";
    // And the button goes on from where the player left it: the next press after the high view
    // changes nothing (its second step), the one after shows the kicking view.
    if (high) {
      game::SwitchCamera::instance->switchCamera();
      game::SwitchCamera::instance->switchCamera();
      frame();
      EXPECT_EQ(world->mainCamera()->gameObject().name(), "Main Camera");
    }
  }
}

}  // namespace
