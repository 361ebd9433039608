// The magic-ball meter levels won by their bots, and what their layouts promise a player.
//
// Each bot (an input script in tests/data/bots) is played by the `football` executable, headless
// with real physics, from a fresh store; the dumped store must hold the win: the cleared level
// (its build index), mode 0's cleared count (the run starts straight in the level), the final
// points, the meter's star rating under "0" + levelIndex + "star1" and the 400 coins of the win.
// The same script is replayed in-process to find the game time of the win, which is printed.
// The scene tests kick at every coin and moving target of the levels authored here (each shown
// alone: a coin scores 1, a moving target 4) and send an ordinary drag into the net in each of
// them, so the other cameras and distances still suit the drag kick.
// Depends on the bots' runs (support/BotRuns.h) and the level scene fixture.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelCatalogue.h"
#include "support/BotRuns.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::BotCase;
using testing_support::buildIndexOf;

constexpr double kDuration = 300;  // seconds of play a bot may take at most

// Stars: the plain bots win with the meter low (1 star) or half full (2); the three-star bots
// ("Level 18", "Level 26") spend every armed ball on a miss, and "Level 29"'s first kick, at the
// moving target, leaves the meter high. Practise earns no stars.
const BotCase kBots[] = {
    {"Practise", "practise", kDuration, -1, 0}, {"Level 4", "level_04", kDuration, 3, 1},
    {"Level 5", "level_05", kDuration, 4, 1},   {"Level 17", "level_17", kDuration, 1, 2},
    {"Level 13", "level_13", kDuration, 12, 1}, {"Level 14", "level_14", kDuration, 13, 1},
    {"Level 18", "level_18", kDuration, 2, 3},  {"Level 19", "level_19", kDuration, 3, 1},
    {"Level 20", "level_20", kDuration, 4, 1},  {"Level 23", "level_23", kDuration, 7, 1},
    {"Level 24", "level_24", kDuration, 8, 2},  {"Level 25", "level_25", kDuration, 9, 1},
    {"Level 26", "level_26", kDuration, 10, 3}, {"Level 27", "level_27", kDuration, 11, 1},
    {"Level 28", "level_28", kDuration, 12, 1}, {"Level 29", "level_29", kDuration, 13, 3},
    {"Level 30", "level_30", kDuration, 14, 1},
};

// The scenes authored for the meter levels.
const std::vector<std::string> kMeterScenes = {"Level 13", "Level 14", "Level 18", "Level 19", "Level 20", "Level 23", "Level 24",
                                               "Level 25", "Level 26", "Level 27", "Level 28", "Level 29", "Level 30"};

class MeterBots : public testing_support::GameScenes, public ::testing::WithParamInterface<BotCase> {
 protected:
  std::filesystem::path tmp;
  void SetUp() override {
    testing_support::GameScenes::SetUp();
    tmp = testing_support::testFolder("football-meter-bot");
    std::filesystem::remove_all(tmp);
  }
  void TearDown() override { std::filesystem::remove_all(tmp); }
};

TEST_P(MeterBots, TheBotWinsTheLevelFromAFreshStore) {
  const BotCase& b = GetParam();
  const testing_support::BotRun run = testing_support::runBot(b, tmp, b.seconds);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const testing_support::Store& prefs = run.store;
  auto value = [&](const std::string& key) { return prefs.count(key) ? prefs.at(key) : std::string("(absent)"); };

  EXPECT_EQ(value("Levelcleared"), std::to_string(buildIndexOf(b.scene)));
  EXPECT_EQ(value("0Levelclearedcount"), "1");
  ASSERT_TRUE(prefs.count("targetcount")) << "no win was recorded";
  const int points = std::stoi(prefs.at("targetcount"));
  EXPECT_GE(points, 19);
  EXPECT_LE(points, 22) << "a win is recorded as soon as 19 are reached: one shot adds at most 4";
  EXPECT_EQ(value("winText"), prefs.at("targetcount"));
  EXPECT_EQ(value("coin"), "400");
  if (b.levelIndex >= 0) {
    EXPECT_EQ(value("0" + std::to_string(b.levelIndex) + "star1"), std::to_string(b.stars));
  }
  for (const auto& [key, v] : prefs) {
    EXPECT_TRUE(key.find("star1") == std::string::npos || b.levelIndex >= 0) << b.scene << " earns no stars: " << key;
  }
  EXPECT_EQ(run.errors, "") << "the run reported a diagnostic";

  // The same script replayed in-process up to the win, to find its game time.
  const double won = testing_support::replayBot(*world, b, tmp, true).wonAt;
  EXPECT_GT(won, 0.0) << "the in-process replay did not win";
  EXPECT_EQ(world->prefs().getInt("targetcount"), points) << "the replay played as the executable did";
  std::printf("[ meter bot ] %-9s won after %5.1f s of game time, %d points, coins 0 -> %s, stars %s\n", b.scene, won, points,
              value("coin").c_str(), b.levelIndex >= 0 ? value("0" + std::to_string(b.levelIndex) + "star1").c_str() : "none");
}

INSTANTIATE_TEST_SUITE_P(Levels, MeterBots, ::testing::ValuesIn(kBots),
                         [](const ::testing::TestParamInfo<BotCase>& p) { return std::string(p.param.script); });

class MeterLevelLayouts : public testing_support::GameScenes {
 protected:
  std::vector<engine::GameObject*> shootable() {
    std::vector<engine::GameObject*> out;
    for (const auto& o : world->objects()) {
      if (o->alive() && (o->compareTag("target") || o->compareTag("movetarget"))) out.push_back(o.get());
    }
    return out;
  }
  // Shows only the target named `keep` (its whole track for a moving target); every other coin
  // and moving target is hidden.
  void showOnly(const std::string& keep) {
    for (engine::GameObject* t : shootable()) {
      engine::GameObject& shown = t->compareTag("movetarget") ? t->transform().parent()->gameObject() : *t;
      shown.setActive(t->name() == keep);
    }
  }
};

TEST_F(MeterLevelLayouts, EveryCameraFramesTheBallLowAndTheGoalAndEveryTargetAboveIt) {
  for (const std::string& scene : kMeterScenes) {
    SCOPED_TRACE(scene);
    restart();
    load(scene);
    const glm::vec2 b = ballOnScreen();
    EXPECT_LT(b.y, 800.0f / 3.0f);
    EXPECT_GT(b.y, 60.0f);
    auto onScreenAboveBall = [&](glm::vec2 s, float margin) {
      return s.x > margin && s.x < 480.0f - margin && s.y > b.y && s.y < 740.0f;
    };
    for (const char* part : {"Goal/Post Left", "Goal/Post Right", "Goal/Crossbar"}) {
      EXPECT_TRUE(onScreenAboveBall(screenOf(part), 0.0f)) << part;
    }
    // Coins and moving targets (each stop of a track): whole on screen, under the kick's apex,
    // each with a name of its own.
    std::set<std::string> names;
    const float apex = object("Ball").transform().position().y + kicker().h;
    for (engine::GameObject* t : shootable()) {
      EXPECT_TRUE(names.insert(t->name()).second) << t->name();
      std::vector<glm::vec3> spots{t->transform().position()};
      if (t->compareTag("movetarget")) {
        for (engine::Transform* c : t->transform().parent()->children()) {
          if (c != &t->transform()) spots.push_back(c->position());
        }
      }
      for (const glm::vec3& p : spots) {
        EXPECT_TRUE(onScreenAboveBall(screenOf(p), 30.0f)) << t->name() << " at " << p.x << ", " << p.y;
        EXPECT_LT(p.y + 0.45f, apex) << t->name();
      }
    }
  }
}

TEST_F(MeterLevelLayouts, ATargetKickAtEveryCoinAndMovingTargetScoresIt) {
  for (const std::string& scene : kMeterScenes) {
    load(scene);
    std::vector<std::string> names;
    for (engine::GameObject* t : shootable()) names.push_back(t->name());
    ASSERT_GE(names.size(), 6u) << scene;
    for (const std::string& name : names) {
      SCOPED_TRACE(scene + ", " + name);
      restart();
      play(scene);
      showOnly(name);
      engine::GameObject& target = object(name);
      const bool moving = target.compareTag("movetarget");
      // Where a scene aims at the local position + (3.5, 0, 28), that point is the target itself.
      if (game::applies(game::Rule::AimLocalPlus35_0_28, scene)) {
        const glm::vec3 aim = target.transform().localPosition() + glm::vec3(3.5f, 0.0f, 28.0f);
        EXPECT_LT(glm::length(aim - target.transform().position()), 1e-3f);
      }
      const glm::vec3 before = target.transform().position();
      dragFromBallTo(screenOf(name), 0.3f);
      ASSERT_TRUE(runUntil([&] { return kicker().targetcount > 0; }, 5.0f)) << "the ball missed it";
      EXPECT_EQ(kicker().targetcount, moving ? 4 : 1);
      EXPECT_EQ(log.count(moving ? "movetarget" : "isamountFalse"), 1);
      if (moving) {
        EXPECT_GT(glm::length(target.transform().position() - before), 0.2f) << "it moved while the ball flew";
        EXPECT_FALSE(target.transform().parent()->gameObject().activeSelf()) << "its track is hidden";
      } else {
        EXPECT_FALSE(target.activeSelf()) << "the hit coin is hidden";
      }
    }
  }
}

TEST_F(MeterLevelLayouts, AnOrdinaryDragReachesTheNetInEveryCameraAndDistance) {
  // From the ball up a third of the screen in 0.5 s, straight and 90 px to either side.
  for (const std::string& scene : kMeterScenes) {
    for (float sideways : {0.0f, -90.0f, 90.0f}) {
      SCOPED_TRACE(testing::Message() << scene << ", sideways " << sideways);
      restart();
      play(scene);
      showOnly("");  // nothing to hit on the way
      const glm::vec2 from = ballOnScreen();
      drag(from, from + glm::vec2(sideways, 800.0f / 3.0f), 0.5f);
      EXPECT_TRUE(runUntil([&] { return log.contains("Level6"); }, 5.0f));
      EXPECT_EQ(kicker().outcounter, 0);
      EXPECT_TRUE(log.diagnostics().empty()) << log.diagnostics().front();
    }
  }
}

}  // namespace
