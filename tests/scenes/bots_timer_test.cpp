// The timer and light levels won by their bots: the `football` executable plays each level
// headless with real physics from a fresh store, driven by the level's input script in
// tests/data/bots, and the dumped store must hold the win: the cleared level (its build index),
// the mode's cleared count, the final points, the star rating and the 400 coins of the win.
// "Level 6" is played twice: five goals rate three stars, four goals and a save two (the
// rating counts the series that won, although its lights clear before the win is recorded).
// The timer levels' set-up is checked in-process too: each shows its running bar, frames the
// ball and the goal, and offers to continue when the bar runs out; "Level 7" aims its target
// kicks right at its coins; "Level 12"'s crates break the shot.
// Depends on the bots' runs (support/BotRuns.h) and the scene fixture (support/SceneFixture.h).
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "match_flow/Pause.h"
#include "platform/ui/UiComponents.h"
#include "support/BotRuns.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::BotCase;
using testing_support::BotRun;
using testing_support::Store;

// Four goals into the corners past the keeper's dives, then one down the middle, which the
// back dive saves.
constexpr const char* kLevel6FourGoalsAndASave =
    "6 drag @Ball 150 396 0.4\n"
    "12 drag @Ball 330 396 0.4\n"
    "18 drag @Ball 160 412 0.4\n"
    "24 drag @Ball 320 412 0.4\n"
    "30 drag @Ball 240 419 0.4\n";

class BotsTimer : public ::testing::TestWithParam<BotCase> {
 protected:
  std::filesystem::path tmp;

  void SetUp() override {
    tmp = testing_support::testFolder("football-bots-timer");
    std::filesystem::remove_all(tmp);
  }
  void TearDown() override { std::filesystem::remove_all(tmp); }

  // Plays the level for `seconds` from a fresh store.
  BotRun play(float seconds) { return testing_support::runBot(GetParam(), tmp, seconds); }

  static bool won(const Store& prefs) { return prefs.count("Levelcleared") > 0; }
};

TEST_P(BotsTimer, TheBotWinsTheLevelFromAFreshStore) {
  const BotCase& c = GetParam();
  const BotRun opening = play(0.05f);  // the store as the level opens
  ASSERT_EQ(opening.exitCode, 0) << opening.errors;
  const std::string coinsBefore = opening.store.count("coin") ? opening.store.at("coin") : "0";
  BotRun run = play(static_cast<float>(c.seconds));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  Store& prefs = run.store;

  EXPECT_EQ(prefs["Levelcleared"], std::to_string(testing_support::buildIndexOf(c.scene)));
  EXPECT_EQ(prefs["0Levelclearedcount"], "1");  // started straight in the level: mode 0
  EXPECT_EQ(prefs["targetcount"], std::to_string(c.points));
  EXPECT_EQ(prefs["0" + std::to_string(c.levelIndex) + "star1"], std::to_string(c.stars));
  EXPECT_EQ(prefs["coin"], "400");
  const std::string stars = prefs["0" + std::to_string(c.levelIndex) + "star1"];
  const std::string coins = prefs.count("coin") ? prefs["coin"] : "0";
  ASSERT_TRUE(won(prefs));

  // The game time of the win: game time runs with the run's own time until the win window
  // stops it, so the shortest run that ends won is found by halving (to 0.1 s).
  float lost = 0.0f, wonAt = static_cast<float>(c.seconds);
  while (wonAt - lost > 0.1f) {
    const float mid = 0.5f * (lost + wonAt);
    const BotRun p = play(mid);
    ASSERT_EQ(p.exitCode, 0) << p.errors;
    (won(p.store) ? wonAt : lost) = mid;
  }
  std::printf("[ bot      ] %-9s won at %5.1f s of game time, coins %s -> %s, stars %s\n", c.scene, static_cast<double>(wonAt),
              coinsBefore.c_str(), coins.c_str(), stars.c_str());
}

// Each case: the scene, its script, the seconds of the run (game time runs with it until the
// win), the level's button number, the stars and the points of the win.
INSTANTIATE_TEST_SUITE_P(
    Levels, BotsTimer,
    ::testing::Values(BotCase{"Level 6", "level_06", 45, 5, 3, 5}, BotCase{"Level 6", kLevel6FourGoalsAndASave, 45, 5, 2, 4},
                      BotCase{"Level 7", "level_07", 45, 6, 3, 6}, BotCase{"Level 8", "level_08", 45, 7, 3, 5},
                      BotCase{"Level 10", "level_10", 45, 9, 3, 5}, BotCase{"Level 11", "level_11", 45, 10, 3, 5},
                      // a crate broken first: the fifth goal comes in the second series of lights
                      BotCase{"Level 12", "level_12", 50, 11, 1, 5}),
    [](const auto& p) {
      std::string n = std::string(p.param.scene) + "_" + std::to_string(p.param.stars) + "_stars";
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// --- the timer levels' scenes, in-process ---

class TimerScenes : public testing_support::GameScenes {};

TEST_F(TimerScenes, TheBarRunsOnScreenAndItsEndBringsTheOffer) {
  for (const char* scene : {"Level 7", "Level 8", "Level 11", "Level 12"}) {
    SCOPED_TRACE(scene);
    restart();
    play(scene);
    // The ball in the lower third, the goal's frame on screen above it.
    const glm::vec2 b = ballOnScreen();
    EXPECT_LT(b.y, 800.0f / 3.0f);
    for (const char* part : {"Goal/Post Left", "Goal/Post Right", "Goal/Crossbar"}) {
      const glm::vec2 p = screenOf(part);
      EXPECT_TRUE(p.x > 0.0f && p.x < 480.0f && p.y > b.y && p.y < 740.0f) << part;
    }
    // The bar empties in 50 s of game time after "Go"; the offer comes 1 s after it is empty.
    simulate(49.0f);
    auto* fill = kicker().timerContent.get();
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->fillAmount, kicker().timerAmount, 1e-6f);
    EXPECT_GT(fill->fillAmount, 0.0f);
    EXPECT_FALSE(game::Pause::instance->isvideo);
    simulate(2.5f);
    EXPECT_LE(kicker().timerAmount, 0.0f);
    EXPECT_TRUE(game::Pause::instance->isvideo);
    EXPECT_EQ(kicker().targetcount, 0);
    EXPECT_EQ(world->time().timeScale(), 0.0f);
  }
}

TEST_F(TimerScenes, LevelSevenAimsAtItsCoinsAndLevelTwelvesCratesBreakTheShot) {
  play("Level 7");
  const float goalLine = object("Goal").transform().position().z;
  int coins = 0;
  for (engine::Transform* c : object("Coins").transform().children()) {
    ++coins;
    const glm::vec3 at = c->position();
    EXPECT_LT(glm::length(c->localPosition() + glm::vec3(3.5f, 0.0f, 28.0f) - at), 1e-3f) << c->gameObject().name();
    EXPECT_LT(at.z, goalLine) << c->gameObject().name();
    EXPECT_LT(at.y + 0.45f, object("Ball").transform().position().y + kicker().h) << c->gameObject().name();
  }
  EXPECT_EQ(coins, 8);

  restart();
  play("Level 12");
  tapButton("Breakables Button");
  int shown = 0;
  glm::vec2 crate{0.0f};
  for (engine::Transform* c : object("Breakables").transform().children()) {
    if (!c->gameObject().activeSelf()) continue;
    ++shown;
    crate = screenOf(c->gameObject().name() + " Body");
  }
  ASSERT_GE(shown, 1);
  dragFromBallTo({crate.x, crate.y - 60.0f}, 0.4f);  // low at a crate: the ball runs into it
  ASSERT_TRUE(runUntil([&] { return kicker().redcounter > 0; }, 5.0f));
  EXPECT_EQ(firstLineStarting("Level 10"), "Level 10");
  EXPECT_EQ(kicker().greencounter, 0);
}

}  // namespace
