// The timer and light levels won by their bots: the `football` executable plays each level
// headless with real physics from a fresh store, driven by the level's input script in
// tests/data/bots, and the dumped store must hold the win: the cleared level (its build index),
// the mode's cleared count, the final points, the star rating and the 400 coins of the win.
// "Level 6" is played twice: five goals rate three stars, four goals and a save two (the
// rating counts the series that won, although its lights clear before the win is recorded).
// The timer levels' set-up is checked in-process too: each shows its running bar, frames the
// ball and the goal, and offers to continue when the bar runs out; "Level 7" aims its target
// kicks right at its coins; "Level 12"'s crates break the shot.
// Depends on the football executable (FOOTBALL_EXE), the authored scenes (FOOTBALL_SCENES_DIR),
// the bot scripts (FOOTBALL_TEST_DATA/bots) and the scene fixture (support/SceneFixture.h).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/Files.h"

#include "support/SceneFixture.h"
#include "match_flow/Pause.h"
#include "platform/ui/UiComponents.h"

namespace fs = std::filesystem;

namespace {

using testing_support::quoted;
using testing_support::readFile;

struct BotCase {
  const char* scene;
  const char* script;  // a file of tests/data/bots, or the script itself when it holds a newline
  int levelIndex;      // as authored in the scene's LoadNextLevel
  int points;          // "targetcount" at the win
  int stars;
  float duration;      // seconds of the run (game time runs with it until the win)
};

void PrintTo(const BotCase& c, std::ostream* os) { *os << c.scene << " (" << c.script << ")"; }

// Four goals into the corners past the keeper's dives, then one down the middle, which the
// back dive saves.
constexpr const char* kLevel6FourGoalsAndASave =
    "6 drag @Ball 150 396 0.4\n"
    "12 drag @Ball 330 396 0.4\n"
    "18 drag @Ball 160 412 0.4\n"
    "24 drag @Ball 320 412 0.4\n"
    "30 drag @Ball 240 419 0.4\n";

std::map<std::string, std::string> readPrefs(const fs::path& p) {
  std::map<std::string, std::string> prefs;
  std::ifstream in(p);
  for (std::string l; std::getline(in, l);) {
    const auto eq = l.find('=');
    if (eq != std::string::npos) prefs[l.substr(0, eq)] = l.substr(eq + 1);
  }
  return prefs;
}

class BotsTimer : public ::testing::TestWithParam<BotCase> {
 protected:
  fs::path tmp = fs::temp_directory_path() / ("football-bots-timer-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                              "-" + std::to_string(GetParam().levelIndex) + "-" +
                                              std::to_string(GetParam().stars));

  void SetUp() override { fs::create_directories(tmp); }
  void TearDown() override { fs::remove_all(tmp); }

  fs::path scriptFile() {
    const std::string script = GetParam().script;
    if (script.find('\n') == std::string::npos) return fs::path(FOOTBALL_TEST_DATA) / "bots" / script;
    std::ofstream(tmp / "script.txt") << script;
    return tmp / "script.txt";
  }

  // Plays the level for `seconds` from a fresh store; returns the exit code and the store.
  int play(float seconds, std::map<std::string, std::string>& prefs) {
    const fs::path data = tmp / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.3f", static_cast<double>(seconds));
    const std::string cmd = "FOOTBALL_SCENES_DIR=" + quoted(FOOTBALL_SCENES_DIR) + " " + quoted(FOOTBALL_EXE) +
                            " --headless --seed 1 --scene " + quoted(GetParam().scene) + " --input " +
                            quoted(scriptFile().string()) + " --data-dir " + quoted(data.string()) +
                            " --dump-prefs " + quoted((tmp / "prefs.txt").string()) + " --duration " + duration +
                            " >" + quoted((tmp / "out.txt").string()) + " 2>" + quoted((tmp / "err.txt").string()) +
                            " </dev/null";
    const int status = std::system(cmd.c_str());
    prefs = readPrefs(tmp / "prefs.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static bool won(const std::map<std::string, std::string>& prefs) { return prefs.count("Levelcleared") > 0; }
};

TEST_P(BotsTimer, TheBotWinsTheLevelFromAFreshStore) {
  const BotCase& c = GetParam();
  std::map<std::string, std::string> prefs;
  ASSERT_EQ(play(0.05f, prefs), 0) << readFile(tmp / "err.txt");  // the store as the level opens
  const std::string coinsBefore = prefs.count("coin") ? prefs["coin"] : "0";
  ASSERT_EQ(play(c.duration, prefs), 0) << readFile(tmp / "err.txt");
  EXPECT_EQ(readFile(tmp / "err.txt"), "");

  const int level = std::stoi(std::string(c.scene).substr(6));
  EXPECT_EQ(prefs["Levelcleared"], std::to_string(level + 5));
  EXPECT_EQ(prefs["0Levelclearedcount"], "1");  // started straight in the level: mode 0
  EXPECT_EQ(prefs["targetcount"], std::to_string(c.points));
  EXPECT_EQ(prefs["0" + std::to_string(c.levelIndex) + "star1"], std::to_string(c.stars));
  EXPECT_EQ(prefs["coin"], "400");
  const std::string stars = prefs["0" + std::to_string(c.levelIndex) + "star1"];
  const std::string coins = prefs.count("coin") ? prefs["coin"] : "0";
  ASSERT_TRUE(won(prefs));

  // The game time of the win: game time runs with the run's own time until the win window
  // stops it, so the shortest run that ends won is found by halving (to 0.1 s).
  float lost = 0.0f, wonAt = c.duration;
  while (wonAt - lost > 0.1f) {
    const float mid = 0.5f * (lost + wonAt);
    std::map<std::string, std::string> p;
    ASSERT_EQ(play(mid, p), 0) << readFile(tmp / "err.txt");
    (won(p) ? wonAt : lost) = mid;
  }
  std::printf("[ bot      ] %-9s won at %5.1f s of game time, coins %s -> %s, stars %s\n", c.scene,
              static_cast<double>(wonAt), coinsBefore.c_str(), coins.c_str(), stars.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BotsTimer,
    ::testing::Values(BotCase{"Level 6", "level_06.txt", 5, 5, 3, 45.0f},
                      BotCase{"Level 6", kLevel6FourGoalsAndASave, 5, 4, 2, 45.0f},
                      BotCase{"Level 7", "level_07.txt", 6, 6, 3, 45.0f},
                      BotCase{"Level 8", "level_08.txt", 7, 5, 3, 45.0f},
                      BotCase{"Level 10", "level_10.txt", 9, 5, 3, 45.0f},
                      BotCase{"Level 11", "level_11.txt", 10, 5, 3, 45.0f},
                      // a crate broken first: the fifth goal comes in the second series of lights
                      BotCase{"Level 12", "level_12.txt", 11, 5, 1, 50.0f}),
    [](const auto& p) {
      std::string n = std::string(p.param.scene) + "_" + std::to_string(p.param.stars) + "_stars";
      for (char& ch : n) if (ch == ' ') ch = '_';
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
