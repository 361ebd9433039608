// The opponent levels won by their bots: "Level 1", "Level 3", "Level 21" (the race to 19
// against the opponent's balls), "Level 2", "Level 9", "Level 15", "Level 16" (the shoot-outs,
// taking turns with the opponent) and "Level 22" (rings and coins). Each bot script
// (tests/data/bots/<scene file stem>.txt) is played by the `football` executable, headless, with
// real physics, seed 1 and a fresh store; the dumped store must show the level cleared, its
// stars and the 400 coins of the win. The same script is then replayed in-process on the same
// scene to find the game time of the win, and that replay must leave the very same store.
// Depends on the football executable (FOOTBALL_EXE), the authored scenes, the runner's script
// player and the level scene fixture.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/Files.h"

#include "support/SceneFixture.h"
#include "platform/core/Time.h"
#include "platform/runner/InputScript.h"
#include "platform/store/PrefStore.h"

namespace fs = std::filesystem;

namespace {

using testing_support::quoted;
using testing_support::readFile;

enum class Setting { Race, ShootOut, NoOpponent };

struct BotLevel {
  const char* scene;
  const char* stem;  // the scene file's stem, and the bot script's
  int buildIndex;    // "Level N" is N + 5 in the build list
  int levelIndex;    // the level's button number in its mode (LoadNextLevel.levelIndex)
  Setting setting;
  int duration;  // seconds the executable runs
};

std::ostream& operator<<(std::ostream& os, const BotLevel& l) { return os << l.scene; }

const BotLevel kLevels[] = {
    {"Level 1", "level_01", 6, 0, Setting::Race, 120},       {"Level 2", "level_02", 7, 1, Setting::ShootOut, 100},
    {"Level 3", "level_03", 8, 2, Setting::Race, 120},       {"Level 9", "level_09", 14, 8, Setting::ShootOut, 100},
    {"Level 15", "level_15", 20, 14, Setting::ShootOut, 100}, {"Level 16", "level_16", 21, 0, Setting::ShootOut, 100},
    {"Level 21", "level_21", 26, 5, Setting::Race, 120},     {"Level 22", "level_22", 27, 6, Setting::NoOpponent, 100},
};

using Store = std::map<std::string, std::string>;

int intOf(const Store& store, const std::string& key) {
  auto it = store.find(key);
  return it == store.end() ? 0 : std::atoi(it->second.c_str());
}

// Stars by the margin over the opponent: none at 0 or below, 1 for 1 or 2, 2 for 3, 3 from 4.
int marginStars(int margin) { return margin <= 0 ? 0 : margin <= 2 ? 1 : margin == 3 ? 2 : 3; }

fs::path botScript(const BotLevel& l) { return fs::path(FOOTBALL_TEST_DATA) / "bots" / (std::string(l.stem) + ".txt"); }

class OpponentBots : public testing_support::GameScenes, public ::testing::WithParamInterface<BotLevel> {
 protected:
  fs::path tmp = fs::temp_directory_path() / ("football-bots-" + std::to_string(::getpid()) + "-" + GetParam().stem);

  void SetUp() override {
    testing_support::GameScenes::SetUp();
    fs::remove_all(tmp);
    fs::create_directories(tmp);
  }
  void TearDown() override { fs::remove_all(tmp); }

  // The executable's run: its exit code and the dumped store.
  int runExecutable(const BotLevel& l, Store& store) {
    const std::string cmd = "cd " + quoted(tmp.string()) + " && FOOTBALL_SCENES_DIR=" + quoted(FOOTBALL_SCENES_DIR) +
                            " " + quoted(FOOTBALL_EXE) + " --headless --scene " + quoted(l.scene) + " --input " +
                            quoted(botScript(l).string()) + " --seed 1 --data-dir data --dump-prefs prefs.txt" +
                            " --duration " + std::to_string(l.duration) + " >out.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    std::ifstream in(tmp / "prefs.txt");
    for (std::string line; std::getline(in, line);) {
      const auto eq = line.find('=');
      if (eq != std::string::npos) store[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The same script in-process, frame by frame as the runner plays it: the game time at which
  // the win was recorded (-1 if never), the coins when the level started and the store at the
  // end of the run.
  double replay(const BotLevel& l, int& coinsBefore, Store& store) {
    auto parsed = engine::readInputScript(botScript(l));
    EXPECT_TRUE(parsed.script.has_value()) << parsed.error;
    if (!parsed.script) return -1;
    engine::ScriptPlayer player(*parsed.script);
    auto err = world->scenes().loadNow(l.scene);
    EXPECT_FALSE(err) << *err;
    coinsBefore = world->prefs().getInt("coin");
    double wonAt = -1;
    const int frames = l.duration * 60;
    for (int i = 0; i < frames; ++i) {
      auto playErr = player.beforeFrame(*world, world->time().unscaledTimePrecise() + kFrame);
      EXPECT_FALSE(playErr) << *playErr;
      if (playErr) break;
      world->tick(kFrame);
      if (wonAt < 0 && world->prefs().hasKey("Levelcleared")) wonAt = world->time().timePrecise();
    }
    for (auto& [key, value] : world->prefs().entries()) store[key] = value;
    return wonAt;
  }
};

TEST_P(OpponentBots, TheBotWinsTheLevelFromAFreshStore) {
  const BotLevel& l = GetParam();
  ASSERT_TRUE(fs::exists(botScript(l))) << botScript(l);

  Store store;
  ASSERT_EQ(runExecutable(l, store), 0) << l.scene << ": the run failed; see " << (tmp / "err.txt");
  const std::string starKey = "0" + std::to_string(l.levelIndex) + "star1";
  EXPECT_EQ(intOf(store, "Levelcleared"), l.buildIndex);
  EXPECT_EQ(intOf(store, "0Levelclearedcount"), 1);
  EXPECT_EQ(intOf(store, "coin"), 400);
  ASSERT_TRUE(store.count("targetcount"));
  const int points = intOf(store, "targetcount");
  const int opponent = intOf(store, "winotherText");
  const int stars = intOf(store, starKey);
  EXPECT_EQ(points, intOf(store, "winText"));
  switch (l.setting) {
    case Setting::Race:
      // First to 19 and not behind, against an opponent that scored on the way.
      EXPECT_GE(points, 19);
      EXPECT_GE(opponent, 1) << "the opponent never scored: its balls did not reach the coins";
      EXPECT_EQ(stars, marginStars(points - opponent));
      break;
    case Setting::ShootOut:
      // The series is won on goals: the player's goals are the points, the opponent's its score.
      EXPECT_GE(opponent, 1) << "the opponent never scored in its turns";
      EXPECT_GT(points, opponent);
      EXPECT_EQ(stars, marginStars(points - opponent));
      break;
    case Setting::NoOpponent:
      EXPECT_GE(points, 19);
      EXPECT_FALSE(store.count("winotherText"));
      EXPECT_GE(stars, 1);
      break;
  }
  EXPECT_GE(stars, 1) << starKey;
  EXPECT_LE(stars, 3) << starKey;

  Store replayed;
  int coinsBefore = -1;
  const double wonAt = replay(l, coinsBefore, replayed);
  EXPECT_GT(wonAt, 0.0) << "the in-process replay did not win";
  EXPECT_EQ(replayed, store) << "the replay of the same script and seed left another store";
  std::printf("%-9s won after %5.1f s of game time; coins %d -> %d; %d stars; points %d, opponent %d\n", l.scene,
              wonAt, coinsBefore, intOf(store, "coin"), stars, points, opponent);
}

INSTANTIATE_TEST_SUITE_P(Levels, OpponentBots, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<BotLevel>& p) { return std::string(p.param.stem); });

}  // namespace
