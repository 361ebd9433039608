// The authored levels played for real (headless, real physics, pointer input as the scripts
// give it): a release over any coin lands the ball on it; the ring on the flight to a coin turns
// that kick into a magic-ball shot; an ordinary drag reaches the net; the keepers save straight
// shots and the diving keeper is beaten in the corners; a wide shot shows and closes the "out"
// banner; the HUD's windows and buttons reach the kick controller and the pause component (the
// video offer after five outs, the lost window when it is declined); a crate breaks when hit.
#include <gtest/gtest.h>

#include "match_flow/Pause.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "support/SceneFixture.h"

namespace {

class LevelPlay : public testing_support::GameScenes {
 protected:
  // Hides every child of `parent` but the one named `keep`.
  void showOnly(const std::string& parent, const std::string& keep) {
    for (engine::Transform* c : object(parent).transform().children()) {
      c->gameObject().setActive(c->gameObject().name() == keep);
    }
  }
  // A release over the named coin, and the frames until the shot scored (at most 5 s).
  bool targetKickAt(const std::string& coin) {
    dragFromBallTo(screenOf(coin), 0.3f);
    return runUntil([&] { return kicker().targetcount > 0; }, 5.0f);
  }
  engine::Animator& animator(const std::string& name) {
    auto* a = object(name).getComponent<engine::Animator>();
    if (!a) throw std::runtime_error(name + " has no Animator");
    return *a;
  }
};

TEST_F(LevelPlay, AReleaseOverAnyCoinLandsTheBallOnIt) {
  // Practise aims at the coin's world position, the others at its local position + (3.5, 0, 28);
  // Level 5 has its keeper standing in the goal.
  for (const char* scene : {"Practise", "Level 4", "Level 5", "Level 17"}) {
    for (int i = 1; i <= 8; ++i) {
      const std::string coin = "Coin " + std::to_string(i);
      SCOPED_TRACE(std::string(scene) + ", " + coin);
      restart();
      play(scene);
      showOnly("Coins", coin);
      if (world->findAny("Rings")) showOnly("Rings", "");  // a ring would make it worth 3
      ASSERT_TRUE(targetKickAt(coin));
      EXPECT_EQ(kicker().targetcount, 1);
      EXPECT_FALSE(object(coin).activeSelf()) << "the hit coin is hidden";
      EXPECT_EQ(linesStarting("Invoke"), 1);
    }
  }
}

TEST_F(LevelPlay, TheRingOnTheFlightToACoinMakesItAMagicBallShot) {
  // Ring N lies on the flights to coin N and to the coin below it, N + 4.
  for (const char* scene : {"Level 4", "Level 17"}) {
    for (int ring = 1; ring <= 4; ++ring) {
      for (int coin : {ring, ring + 4}) {
        SCOPED_TRACE(testing::Message() << scene << ", ring " << ring << ", coin " << coin);
        restart();
        play(scene);
        showOnly("Coins", "Coin " + std::to_string(coin));
        showOnly("Rings", "Ring " + std::to_string(ring));
        ASSERT_TRUE(targetKickAt("Coin " + std::to_string(coin)));
        EXPECT_EQ(log.count("ring"), 1) << "the ball passed through the ring's opening";
        EXPECT_EQ(log.count("ringcol"), 0) << "and missed its rim";
        EXPECT_EQ(kicker().targetcount, 3);
      }
    }
  }
}

TEST_F(LevelPlay, ARingIsNotInTheWayOfTheOtherCoins) {
  // With any one ring shown, a kick at a coin it does not serve scores 1, without a ring.
  for (int ring = 1; ring <= 4; ++ring) {
    for (int coin = 1; coin <= 8; ++coin) {
      if (coin == ring || coin == ring + 4) continue;
      SCOPED_TRACE(testing::Message() << "ring " << ring << ", coin " << coin);
      restart();
      play("Level 4");
      showOnly("Coins", "Coin " + std::to_string(coin));
      showOnly("Rings", "Ring " + std::to_string(ring));
      ASSERT_TRUE(targetKickAt("Coin " + std::to_string(coin)));
      EXPECT_EQ(kicker().targetcount, 1);
      EXPECT_FALSE(log.contains("ringcol"));
    }
  }
}

TEST_F(LevelPlay, AnOrdinaryDragReachesTheNet) {
  // In "Practise" a ball in the net is a miss: its line "Level6" says the ball got there.
  struct Case {
    float sideways, seconds;
  };
  for (const Case& c : {Case{0, 0.5f}, Case{0, 0.3f}, Case{-82, 0.5f}, Case{82, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << "sideways " << c.sideways << ", " << c.seconds << " s");
    restart();
    play("Practise");
    showOnly("Coins", "");  // nothing to hit on the way
    const glm::vec2 from = ballOnScreen();
    drag(from, from + glm::vec2(c.sideways, 199.0f), c.seconds);
    EXPECT_TRUE(runUntil([&] { return log.contains("Level6"); }, 5.0f));
    EXPECT_FALSE(log.contains("backcol"));
    EXPECT_EQ(kicker().outcounter, 0);
  }
}

TEST_F(LevelPlay, KeepersSaveStraightShotsAndTheDivingKeeperIsBeatenInTheCorners) {
  struct Case {
    const char* scene;
    glm::vec2 end;
    bool goal;  // else a save
  };
  const Case cases[] = {
      {"Level 6", {240, 419.16f}, false},  // straight: the back dive
      {"Level 6", {150, 396}, true},       // low into the left corner, past the left dive
      {"Level 6", {330, 396}, true},       // low into the right corner, past the right dive
      {"Level 6", {200, 419.16f}, false},  // between: the left dive reaches it
      {"Level 5", {240, 419.16f}, false},  // the still keeper
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << " to (" << c.end.x << ", " << c.end.y << ")");
    restart();
    play(c.scene);
    dragFromBallTo(c.end, 0.4f);
    runUntil([&] { return kicker().isGoal || kicker().issavebool || kicker().isout || kicker().isnet; }, 5.0f);
    EXPECT_EQ(kicker().isGoal, c.goal);
    EXPECT_EQ(kicker().issavebool, !c.goal);
    if (std::string(c.scene) == "Level 6" && !c.goal) {
      frame();
      EXPECT_TRUE(object("Save Mark 1").activeSelf()) << "the first save mark shows";
    }
  }
}

TEST_F(LevelPlay, AWideShotShowsTheOutBannerAndClosesIt) {
  play("Practise");
  const glm::vec2 from = ballOnScreen();
  drag(from, from + glm::vec2(240, 260), 0.4f);
  ASSERT_TRUE(runUntil([&] { return log.contains("backcol"); }, 5.0f));
  engine::Animator& banner = animator("Out Banner");
  EXPECT_TRUE(runUntil([&] { return banner.isInState("Shown"); }, 0.5f));
  EXPECT_TRUE(object("Out Banner Panel").activeInHierarchy());
  // The banner closes 1.5 s after the out.
  EXPECT_TRUE(runUntil([&] { return banner.isInState("Hidden"); }, 2.5f));
  EXPECT_FALSE(object("Out Banner Panel").activeInHierarchy());
}

TEST_F(LevelPlay, ThePauseWindowStopsTheGameAndItsButtonsReachTheKick) {
  play("Practise");
  tapButton("Pause");
  EXPECT_EQ(world->time().timeScale(), 0.0f);
  engine::Animator& window = animator("Pause Window");
  ASSERT_TRUE(runUntil([&] { return window.isInState("Open"); }, 1.0f)) << "the window opens in paused time";
  tapButton("Resume");
  EXPECT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_TRUE(runUntil([&] { return window.isInState("Closed"); }, 1.0f));
  EXPECT_TRUE(log.diagnostics().empty());
}

TEST_F(LevelPlay, NineteenPointsOpenTheWinWindowWhoseHomeButtonLoadsHome) {
  play("Practise");
  kicker().targetcount = 19;
  engine::Animator& window = animator("Win Window");
  ASSERT_TRUE(runUntil([&] { return window.isInState("Open"); }, 3.0f));
  EXPECT_EQ(world->time().timeScale(), 0.0f);
  tapButton("Win Home");
  EXPECT_EQ(world->scenes().activeSceneName(), "Home");
}

TEST_F(LevelPlay, FiveOutsOfferAVideoAndDecliningItOpensTheLostWindow) {
  // Every level but the races: the fifth out asks for the offer, 1 s later play stops.
  for (const char* scene : {"Practise", "Level 6"}) {
    SCOPED_TRACE(scene);
    restart();
    play(scene);
    kicker().outcounter = 5;
    engine::Animator& offer = animator("Video Offer");
    ASSERT_TRUE(runUntil([&] { return offer.isInState("Open"); }, 2.0f));
    EXPECT_EQ(world->time().timeScale(), 0.0f);
    // The level is loaded alone, without the ads service: there is no video, so WATCH shows
    // disabled, and its handler declines as well.
    EXPECT_FALSE(object("Offer Yes").getComponent<engine::Button>()->interactable);
    if (std::string(scene) == "Practise") tapButton("Offer No");
    else game::Pause::instance->YesVideo();
    EXPECT_TRUE(runUntil([&] { return animator("Lost Window").isInState("Open"); }, 2.0f));
    EXPECT_EQ(world->time().timeScale(), 0.0f);
    if (std::string(scene) == "Practise") {
      EXPECT_EQ(object("Lost Points").getComponent<engine::Text>()->text, "0") << "the lost window shows the points";
    }
    EXPECT_TRUE(log.diagnostics().empty()) << log.diagnostics().front();
  }
}

TEST_F(LevelPlay, ACrateBreaksWhenTheBallHitsIt) {
  play("Level 10");
  tapButton("Breakables Button");
  engine::GameObject* crate = nullptr;
  for (engine::Transform* c : object("Breakables").transform().children()) {
    if (c->gameObject().activeSelf()) crate = &c->gameObject();
  }
  ASSERT_NE(crate, nullptr) << "the button shows at least one crate";
  // Send the ball straight at the crate's body from a metre in front of it.
  engine::GameObject& body = object(crate->name() + " Body");
  kicker().goalcounter = 0;  // as after the first drag kick: the shot's light is "Light 1"
  engine::GameObject& ball = object("Ball");
  ball.transform().setPosition(body.transform().position() + glm::vec3(0, 0, -1.0f));
  ball.getComponent<engine::Rigidbody>()->setVelocity({0, 0, 8});
  ASSERT_TRUE(runUntil([&] { return log.contains("Level 10"); }, 1.0f));
  EXPECT_TRUE(log.contains("Red"));
  EXPECT_EQ(kicker().redcounter, 1);
  EXPECT_EQ(kicker().colorimage[0].color_int, 1);
  EXPECT_EQ(object("Light 1").getComponent<engine::Image>()->color, glm::vec4(1, 0, 0, 1)) << "painted red";
  engine::Animator& breaking = *crate->getComponent<engine::Animator>();
  EXPECT_TRUE(runUntil([&] { return breaking.isInState("Broken"); }, 1.0f));
  EXPECT_LT(body.transform().position().y, -1.0f) << "the broken crate leaves the pitch";
}

}  // namespace
