// The opponent levels won by their bots: "Level 1", "Level 3", "Level 21" (the race to 19
// against the opponent's balls), "Level 2", "Level 9", "Level 15", "Level 16" (the shoot-outs,
// taking turns with the opponent) and "Level 22" (rings and coins). Each bot script
// (tests/data/bots/<scene file stem>.txt) is played by the `football` executable, headless, with
// real physics, seed 1 and a fresh store; the dumped store must show the level cleared, its
// stars and the 400 coins of the win. The same script is then replayed in-process on the same
// scene to find the game time of the win, and that replay must leave the very same store.
// Depends on the bots' runs (support/BotRuns.h) and the level scene fixture.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "support/BotRuns.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::BotCase;
using testing_support::Opponent;
using testing_support::Store;

// The level's button number in its mode (LoadNextLevel.levelIndex) names its stars; the stars
// themselves come from the margin over the opponent.
const BotCase kLevels[] = {
    {.scene = "Level 1", .script = "level_01", .seconds = 120, .levelIndex = 0, .opponent = Opponent::Race},
    {.scene = "Level 2", .script = "level_02", .seconds = 100, .levelIndex = 1, .opponent = Opponent::ShootOut},
    {.scene = "Level 3", .script = "level_03", .seconds = 120, .levelIndex = 2, .opponent = Opponent::Race},
    {.scene = "Level 9", .script = "level_09", .seconds = 100, .levelIndex = 8, .opponent = Opponent::ShootOut},
    {.scene = "Level 15", .script = "level_15", .seconds = 100, .levelIndex = 14, .opponent = Opponent::ShootOut},
    {.scene = "Level 16", .script = "level_16", .seconds = 100, .levelIndex = 0, .opponent = Opponent::ShootOut},
    {.scene = "Level 21", .script = "level_21", .seconds = 120, .levelIndex = 5, .opponent = Opponent::Race},
    {.scene = "Level 22", .script = "level_22", .seconds = 100, .levelIndex = 6, .opponent = Opponent::None},
};

int intOf(const Store& store, const std::string& key) {
  auto it = store.find(key);
  return it == store.end() ? 0 : std::atoi(it->second.c_str());
}

// Stars by the margin over the opponent: none at 0 or below, 1 for 1 or 2, 2 for 3, 3 from 4.
int marginStars(int margin) { return margin <= 0 ? 0 : margin <= 2 ? 1 : margin == 3 ? 2 : 3; }

class OpponentBots : public testing_support::GameScenes, public ::testing::WithParamInterface<BotCase> {
 protected:
  std::filesystem::path tmp;

  void SetUp() override {
    testing_support::GameScenes::SetUp();
    tmp = testing_support::testFolder("football-bots");
    std::filesystem::remove_all(tmp);
  }
  void TearDown() override { std::filesystem::remove_all(tmp); }
};

TEST_P(OpponentBots, TheBotWinsTheLevelFromAFreshStore) {
  const BotCase& l = GetParam();
  ASSERT_TRUE(std::filesystem::exists(testing_support::botScript(l, tmp))) << testing_support::botScript(l, tmp);

  const testing_support::BotRun run = testing_support::runBot(l, tmp, l.seconds);
  ASSERT_EQ(run.exitCode, 0) << l.scene << ": the run failed: " << run.errors;
  const Store& store = run.store;
  const std::string starKey = "0" + std::to_string(l.levelIndex) + "star1";
  EXPECT_EQ(intOf(store, "Levelcleared"), testing_support::buildIndexOf(l.scene));
  EXPECT_EQ(intOf(store, "0Levelclearedcount"), 1);
  EXPECT_EQ(intOf(store, "coin"), 400);
  ASSERT_TRUE(store.count("targetcount"));
  const int points = intOf(store, "targetcount");
  const int opponent = intOf(store, "winotherText");
  const int stars = intOf(store, starKey);
  EXPECT_EQ(points, intOf(store, "winText"));
  switch (l.opponent) {
    case Opponent::Race:
      // First to 19 and not behind, against an opponent that scored on the way.
      EXPECT_GE(points, 19);
      EXPECT_GE(opponent, 1) << "the opponent never scored: its balls did not reach the coins";
      EXPECT_EQ(stars, marginStars(points - opponent));
      break;
    case Opponent::ShootOut:
      // The series is won on goals: the player's goals are the points, the opponent's its score.
      EXPECT_GE(opponent, 1) << "the opponent never scored in its turns";
      EXPECT_GT(points, opponent);
      EXPECT_EQ(stars, marginStars(points - opponent));
      break;
    case Opponent::None:
      EXPECT_GE(points, 19);
      EXPECT_FALSE(store.count("winotherText"));
      EXPECT_GE(stars, 1);
      break;
  }
  EXPECT_GE(stars, 1) << starKey;
  EXPECT_LE(stars, 3) << starKey;

  // The same script in-process for the whole run: the game time of the win, and the store.
  const testing_support::BotReplay replayed = testing_support::replayBot(*world, l, tmp, false);
  EXPECT_GT(replayed.wonAt, 0.0) << "the in-process replay did not win";
  EXPECT_EQ(replayed.store, store) << "the replay of the same script and seed left another store";
  std::printf("%-9s won after %5.1f s of game time; coins %d -> %d; %d stars; points %d, opponent %d\n", l.scene, replayed.wonAt,
              replayed.coinsBefore, intOf(store, "coin"), stars, points, opponent);
}

INSTANTIATE_TEST_SUITE_P(Levels, OpponentBots, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<BotCase>& p) { return std::string(p.param.script); });

}  // namespace
