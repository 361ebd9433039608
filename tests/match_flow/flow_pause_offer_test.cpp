// The pause window and the continue-by-video offer: pausing and continuing, leaving the level,
// the offer a failing level makes, declining it (no ads service in these scenes) into the lost
// window, and what a watched video restores in each kind of level.
#include <functional>
#include <ostream>
#include <string>

#include "flow_fixture.h"
#include "match_flow/BallLauncher.h"
#include "match_flow/NetCollision.h"
#include "match_flow/RedCollision.h"
#include "match_flow/othergoalcounter.h"
#include "menus/BGSoundScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace {

using flow_testing::FlowScene;

class PauseWindow : public FlowScene {
 protected:
  float musicVolume() { return world->find("Stage/Music")->getComponent<engine::AudioSource>()->volume; }
};

TEST_F(PauseWindow, StopsGameTimeUntilContinue) {
  play("Practise");
  pause().Continue();  // nothing to close: no sound, no trigger
  frame();
  EXPECT_EQ(banner(), "idle");

  pause().PauseAnimation();
  pause().PauseAnimation();  // does not stack
  EXPECT_TRUE(kicker().ispause);
  EXPECT_EQ(timeScale(), 0.0f);
  const float gameTime = world->time().time();
  simulate(1.0f);
  EXPECT_EQ(world->time().time(), gameTime);
  EXPECT_EQ(banner(), "ispauseanim");

  pause().Continue();
  EXPECT_FALSE(kicker().ispause);
  EXPECT_EQ(timeScale(), 1.0f);
  simulate(1.0f);
  EXPECT_NEAR(world->time().time() - gameTime, 1.0f, 0.02f);
  EXPECT_EQ(banner(), "ispauseclose");
}

TEST_F(PauseWindow, RetryReloadsTheSameLevelAtTimeScaleOne) {
  play("Level 7");
  pause().PauseAnimation();
  const uint64_t before = kicker().gameObject().id();
  pause().Retry();
  EXPECT_EQ(lines("Retry 1"), 1);
  frame();
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Level 7");
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_NE(kicker().gameObject().id(), before);
  EXPECT_FALSE(kicker().ispause);
}

TEST_F(PauseWindow, HomeAndModeLeaveTheLevel) {
  play("Practise");
  game::BGSoundScript::setVolume(0.357f);
  pause().Home();
  frame();
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Home");
  EXPECT_EQ(game::throwManager::instance.get(), nullptr);
  EXPECT_EQ(musicVolume(), 1.0f);  // the music player survives the load

  ASSERT_FALSE(world->scenes().loadNow("Practise"));
  frame();
  pause().Mode();
  frame();
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Mode");
}

// --- the offer, and declining it ---

struct LossCase {
  const char* scene;
  std::function<void(game::throwManager&)> fail;  // makes the level's failure rule hold
  int coinsBefore;
  int coinsAfter;
  const char* coinLine;  // the lost sequence's log line for the coins ("" when none)
  float lostAfter;       // seconds from declining to the lost window
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.scene << " with " << c.coinsBefore << " coins"; }

class Offer : public FlowScene, public ::testing::WithParamInterface<LossCase> {};

TEST_P(Offer, ComesOnceAndDecliningItLosesTheLevel) {
  const LossCase& c = GetParam();
  play(c.scene);
  prefs().setInt("coin", c.coinsBefore);
  c.fail(kicker());
  frame();
  EXPECT_TRUE(pause().isvideo);
  EXPECT_EQ(kicker().outcounter, 0);
  // One second of play, then the panel stops the game.
  simulate(0.9f);
  EXPECT_EQ(timeScale(), 1.0f);
  ASSERT_TRUE(runUntil([&] { return timeScale() == 0.0f; }, 0.2f));
  frame();
  EXPECT_EQ(offerPanel(), "isvideo");

  kicker().islost = true;
  const float declinedAt = world->time().time();
  pause().YesVideo();  // no ads service: declined
  EXPECT_FALSE(kicker().islost);
  if (c.lostAfter > 0.0f) {  // play runs on until the lost window without texts
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(prefs().getInt("coin"), c.coinsBefore);
    ASSERT_TRUE(runUntil([&] { return timeScale() == 0.0f; }, c.lostAfter + 0.1f));
    EXPECT_GE(world->time().time() - declinedAt, c.lostAfter - 0.01f);
  }
  EXPECT_EQ(timeScale(), 0.0f);
  frame();
  EXPECT_EQ(offerPanel(), "isvideoclose");
  EXPECT_EQ(banner(), "islost");
  EXPECT_EQ(prefs().getInt("coin"), c.coinsAfter);
  if (*c.coinLine) {
    EXPECT_EQ(lines(c.coinLine), 1);
  }
  EXPECT_EQ(lines("Lost"), 0);  // no win sequence ran

  // A declined offer is the level's last one: the failure rule holds again, nothing comes.
  pause().isvideo = true;
  c.fail(kicker());
  simulate(2.0f);
  EXPECT_EQ(offerPanel(), "isvideoclose");
}

const LossCase kLosses[] = {
    // five shots out: the lost window opens at once; 399 coins are not enough to lose 400
    {"Practise", [](game::throwManager& k) { k.outcounter = 5; }, 399, 399, "CoinsBefore 399", 0.0f},
    {"Level 5", [](game::throwManager& k) { k.outcounter = 5; }, 1000, 600, "Lost 600", 0.0f},
    // three saves fail "Level 6" even with four goals; its lost window comes without texts
    {"Level 6",
     [](game::throwManager& k) {
       k.level6_counter = 3;
       k.greencounter = 4;
     },
     1000, 600, "LostWithoutText 600", 0.9f},
    // the timer bar runs out
    {"Level 7", [](game::throwManager& k) { k.timerAmount = 0.0001f; }, 400, 0, "LostWithoutText 0", 0.9f},
    // four red lights in a five-light level
    {"Level 8", [](game::throwManager& k) { k.redcounter = 4; }, 399, 399, "", 0.9f},
};

INSTANTIATE_TEST_SUITE_P(PauseAndOffer, Offer, ::testing::ValuesIn(kLosses), [](const auto& p) {
  std::string name = p.param.scene;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name;
});

}  // namespace

// --- continuing by video ---

struct RestoreCase {
  const char* scene;
  int points;           // the player's points afterwards (the opponent has 7)
  bool playerSeries;    // the player's lights and counts start again
  bool opponentSeries;  // so do the opponent's
  bool timerRefilled;
  bool savesCleared;  // "Level 6": the saves and their marks
  const char* line;   // a log line the restore writes ("" when none)
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.scene; }

class Continue : public FlowScene, public ::testing::WithParamInterface<RestoreCase> {
 protected:
  engine::Image& image(const std::string& path) { return *world->find(path)->getComponent<engine::Image>(); }
  bool shown(const std::string& path) { return world->findAny(path)->activeSelf(); }
};

TEST_P(Continue, RestoresWhatTheLevelNeedsToGoOn) {
  const RestoreCase& c = GetParam();
  load(c.scene);
  game::throwManager& k = kicker();
  game::BallLauncher& opponent = *game::BallLauncher::instance;
  // A level about to be lost, the offer panel open: a series half played on both sides.
  k.targetcount = 3;
  opponent.count_text = 7;
  k.goalcounter = 3;
  k.greencounter = 2;
  k.redcounter = 2;
  k.level6_counter = 2;
  k.timerAmount = 0.0f;
  k.colorimage[0].color_int = 1;
  image("Canvas/Lights/L1").color = {1, 0, 0, 1};
  opponent.other_colorimage[0].other_color_int = 2;
  image("Canvas/OtherLights/O1").color = {0, 1, 0, 1};
  game::othergoalcounter::instance->other_goalcounter = 3;
  game::NetCollision::instance->other_greencounter = 2;
  game::RedCollision::other_redcounter = 2;
  world->findAny("Canvas/Save1")->setActive(true);
  world->findAny("Canvas/Save2")->setActive(true);
  k.transform().setPosition({1.0f, 0.5f, 6.0f});  // the ball after its last shot
  pause().isvideo = true;
  world->time().setTimeScale(0.0f);

  pause().VideoBtnClick();  // as the ads service calls it once the video has been watched

  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(pause().isvideo);
  EXPECT_EQ(k.targetcount, c.points);
  EXPECT_EQ(text("Canvas/Points"), c.points == 3 ? "0" : std::to_string(c.points));  // shown when set
  if (*c.line) {
    EXPECT_EQ(lines(c.line), 1);
  }
  // The player's series.
  EXPECT_EQ(k.goalcounter, c.playerSeries ? -1 : 3);
  EXPECT_EQ(k.greencounter, c.playerSeries ? 0 : 2);
  EXPECT_EQ(k.redcounter, c.playerSeries ? 0 : 2);
  EXPECT_EQ(k.colorimage[0].color_int, c.playerSeries ? 0 : 1);
  EXPECT_EQ(image("Canvas/Lights/L1").color, c.playerSeries ? glm::vec4(1) : glm::vec4(1, 0, 0, 1));
  // The opponent's series.
  EXPECT_EQ(opponent.other_colorimage[0].other_color_int, c.opponentSeries ? 0 : 2);
  EXPECT_EQ(image("Canvas/OtherLights/O1").color, c.opponentSeries ? glm::vec4(1) : glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(lines("othercolorimage"), c.opponentSeries ? 5 : 0);
  const bool opponentCounts = c.opponentSeries || c.savesCleared;
  EXPECT_EQ(game::othergoalcounter::instance->other_goalcounter, opponentCounts ? -1 : 3);
  EXPECT_EQ(game::NetCollision::instance->other_greencounter, opponentCounts ? 0 : 2);
  EXPECT_EQ(game::RedCollision::other_redcounter, opponentCounts ? 0 : 2);
  // The timer bar and the saves.
  EXPECT_EQ(k.timerAmount, c.timerRefilled ? 1.0f : 0.0f);
  EXPECT_EQ(k.level6_counter, c.savesCleared ? 0 : 2);
  EXPECT_EQ(shown("Canvas/Save1"), !c.savesCleared);
  EXPECT_EQ(shown("Canvas/Save2"), !c.savesCleared);

  frame();
  EXPECT_EQ(offerPanel(), "isvideoclose");
  simulate(1.6f);  // the ball reset
  EXPECT_EQ(ballPosition(), k.InitialPos);
}

INSTANTIATE_TEST_SUITE_P(PauseAndOffer, Continue,
                         ::testing::Values(
                             // race: one point ahead of the opponent
                             RestoreCase{"Level 1", 8, false, false, false, false, "videoTarget True"},
                             // shoot-out: one point ahead, and a new series of lights for both sides
                             RestoreCase{"Level 2", 8, true, true, false, false, "Targetcount 8"},
                             // five lights: a new series, and the timer bar full again
                             RestoreCase{"Level 8", 3, true, false, true, false, ""},
                             RestoreCase{"Level 7", 3, false, false, true, false, ""},
                             // "Level 6": the saves and their marks go, with a new series
                             RestoreCase{"Level 6", 3, true, false, false, true, "Levelcounter 0"},
                             RestoreCase{"Practise", 3, false, false, false, false, ""}),
                         [](const auto& p) {
                           std::string name = p.param.scene;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

TEST_F(FlowScene, AfterAWatchedVideoTheLevelCanOfferAgain) {
  play("Practise");
  kicker().outcounter = 5;
  frame();
  ASSERT_TRUE(pause().isvideo);
  simulate(1.1f);
  ASSERT_EQ(timeScale(), 0.0f);
  pause().VideoBtnClick();
  EXPECT_FALSE(pause().isvideo);
  simulate(2.0f);
  EXPECT_EQ(kicker().outcounter, 0);  // five more outs are needed
  kicker().outcounter = 5;
  frame();
  EXPECT_TRUE(pause().isvideo);
  EXPECT_EQ(kicker().outcounter, 0);
}
