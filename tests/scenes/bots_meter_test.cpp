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
// Depends on the executable (FOOTBALL_EXE), the scenes (FOOTBALL_SCENES_DIR), the bots
// (FOOTBALL_TEST_DATA/bots), the runner's script player and the level scene fixture.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Files.h"

#include "support/SceneFixture.h"
#include "core/LevelCatalogue.h"
#include "platform/runner/InputScript.h"
#include "platform/store/PrefStore.h"

namespace fs = std::filesystem;

namespace {

using testing_support::quoted;
using testing_support::readFile;

struct MeterBot {
  const char* scene;
  const char* stem;  // tests/data/bots/<stem>.txt
  int levelIndex;    // as authored in the scene's LoadNextLevel; -1: the level earns no stars
  int stars;         // the rating this bot's play earns
};

// Stars: the plain bots win with the meter low (1 star) or half full (2); the three-star bots
// ("Level 18", "Level 26") spend every armed ball on a miss, and "Level 29"'s first kick, at the
// moving target, leaves the meter high.
const MeterBot kBots[] = {
    {"Practise", "practise", -1, 0}, {"Level 4", "level_04", 3, 1},   {"Level 5", "level_05", 4, 1},
    {"Level 17", "level_17", 1, 2},  {"Level 13", "level_13", 12, 1}, {"Level 14", "level_14", 13, 1},
    {"Level 18", "level_18", 2, 3},  {"Level 19", "level_19", 3, 1},  {"Level 20", "level_20", 4, 1},
    {"Level 23", "level_23", 7, 1},  {"Level 24", "level_24", 8, 2},  {"Level 25", "level_25", 9, 1},
    {"Level 26", "level_26", 10, 3}, {"Level 27", "level_27", 11, 1}, {"Level 28", "level_28", 12, 1},
    {"Level 29", "level_29", 13, 3}, {"Level 30", "level_30", 14, 1},
};
void PrintTo(const MeterBot& b, std::ostream* os) { *os << b.scene << " (" << b.stem << ".txt)"; }
constexpr int kDuration = 300;  // seconds of play a bot may take at most

// The scenes authored for the meter levels.
const std::vector<std::string> kMeterScenes = {"Level 13", "Level 14", "Level 18", "Level 19", "Level 20",
                                               "Level 23", "Level 24", "Level 25", "Level 26", "Level 27",
                                               "Level 28", "Level 29", "Level 30"};

fs::path botFile(const MeterBot& b) { return fs::path(FOOTBALL_TEST_DATA) / "bots" / (std::string(b.stem) + ".txt"); }

int buildIndexOf(const std::string& scene) { return scene == "Practise" ? 5 : std::stoi(scene.substr(6)) + 5; }

class MeterBots : public testing_support::GameScenes, public ::testing::WithParamInterface<MeterBot> {
 protected:
  fs::path tmp = fs::temp_directory_path() / ("football-meter-bot-" + std::to_string(::getpid()) + "-" +
                                              std::string(GetParam().stem));
  void SetUp() override {
    testing_support::GameScenes::SetUp();
    fs::remove_all(tmp);
    fs::create_directories(tmp / "data");
  }
  void TearDown() override { fs::remove_all(tmp); }

  // The bot played by the executable; the dumped store, key by key.
  std::map<std::string, std::string> runExecutable(const MeterBot& b, std::string& err) {
    const std::string cmd = "cd " + quoted(tmp.string()) + " && FOOTBALL_SCENES_DIR=" + quoted(FOOTBALL_SCENES_DIR) +
                            " " + quoted(FOOTBALL_EXE) + " --headless --scene " + quoted(b.scene) + " --input " +
                            quoted(botFile(b).string()) + " --seed 1 --data-dir data --dump-prefs prefs.txt" +
                            " --duration " + std::to_string(kDuration) + " >out.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    err = readFile(tmp / "err.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    std::map<std::string, std::string> prefs;
    std::stringstream lines(readFile(tmp / "prefs.txt"));
    for (std::string l; std::getline(lines, l);) {
      const auto eq = l.find('=');
      if (eq != std::string::npos) prefs[l.substr(0, eq)] = l.substr(eq + 1);
    }
    return prefs;
  }

  // The same script replayed in-process, frame by frame as the runner plays it; the game time at
  // which the win was recorded, or a negative number when it never was.
  double gameTimeToWin(const MeterBot& b) {
    auto parsed = engine::readInputScript(botFile(b));
    if (!parsed.script) {
      ADD_FAILURE() << parsed.error;
      return -1.0;
    }
    engine::ScriptPlayer player(*parsed.script);
    if (auto err = world->scenes().loadNow(b.scene)) {
      ADD_FAILURE() << *err;
      return -1.0;
    }
    const int frames = kDuration * 60;
    for (int i = 0; i < frames; ++i) {
      const double frameTime = world->time().unscaledTimePrecise() + kFrame;
      if (auto err = player.beforeFrame(*world, frameTime)) {
        ADD_FAILURE() << *err;
        return -1.0;
      }
      world->tick(kFrame);
      if (world->prefs().hasKey("Levelcleared")) return world->time().timePrecise();
    }
    return -1.0;
  }
};

TEST_P(MeterBots, TheBotWinsTheLevelFromAFreshStore) {
  const MeterBot& b = GetParam();
  std::string err;
  const auto prefs = runExecutable(b, err);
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
  EXPECT_EQ(err, "") << "the run reported a diagnostic";

  const double won = gameTimeToWin(b);
  EXPECT_GT(won, 0.0) << "the in-process replay did not win";
  EXPECT_EQ(world->prefs().getInt("targetcount"), points) << "the replay played as the executable did";
  std::printf("[ meter bot ] %-9s won after %5.1f s of game time, %d points, coins 0 -> %s, stars %s\n", b.scene, won,
              points, value("coin").c_str(),
              b.levelIndex >= 0 ? value("0" + std::to_string(b.levelIndex) + "star1").c_str() : "none");
}

INSTANTIATE_TEST_SUITE_P(Levels, MeterBots, ::testing::ValuesIn(kBots),
                         [](const ::testing::TestParamInfo<MeterBot>& p) { return std::string(p.param.stem); });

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
