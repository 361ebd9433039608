// Tests of the game's preference keys (their exact spellings, which saved progress depends
// on) and of the progress reset that erases the store and seeds the level lock flags.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/PrefKeys.h"
#include "menus/ProgressReset.h"
#include "platform/store/PrefStore.h"

namespace {

namespace keys = game::keys;
using Entries = std::vector<std::pair<std::string, std::string>>;

TEST(PrefKeys, FixedKeysKeepTheirSavedSpelling) {
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {keys::kCoin, "coin"},
      {keys::kCash, "cash"},
      {keys::kWinText, "winText"},
      {keys::kWinOtherText, "winotherText"},
      {keys::kLevelCleared, "Levelcleared"},
      {keys::kTargetCount, "targetcount"},
      {keys::kMode1, "Mode1"},
      {keys::kMode2, "Mode2"},
      {keys::kModeNo, "ModeNo"},
      {keys::kCountForMode, "countformode"},
      {keys::kStarCounter, "starcounter"},
      {keys::kLevel, "Level"},
      {keys::kPreferedBall, "PreferedBall"},
      {keys::kEquipped, "equipped"},
      {keys::kPreferedModel, "PreferedModel"},
      {keys::kBallSelection, "BallSelection"},
      {keys::kTotalGold, "TotalGold"},
      {keys::kCarSelected, "carselected"},
      {keys::kPurchase, "Purchase"},
      {keys::kPurchase1, "Purchase_1"},
      {keys::kPurchase2, "Purchase_2"},
      {keys::kPurchase3, "Purchase_3"},
      {keys::kSoundImag, "soundImag"},
      {keys::kOpenBag, "OpenBag"},
  };
  for (const auto& [key, spelling] : cases) EXPECT_EQ(key, spelling);
}

// Numbers go in as plain decimal digits, minus sign included, directly against their neighbours.
// Different arguments can therefore give the same key: star(1, 12) joins "1" and "12", star(11, 2)
// would join "11" and "2".
TEST(PrefKeys, ComposedKeysJoinPartsWithoutPaddingOrSeparators) {
  // Some results equal fixed keys on purpose of the saved format: modeStars(1) is the text of
  // kMode1, and purchase(2) that of kPurchase2. Each pair names a single stored value.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {keys::levelClearedCount(1), "1Levelclearedcount"},
      {keys::levelClearedCount(2), "2Levelclearedcount"},
      {keys::levelClearedCount(0), "0Levelclearedcount"},
      {keys::star(2, 7), "27star1"},
      {keys::star(1, 0), "10star1"},
      {keys::star(1, 12), "112star1"},  // mode 1 level 12 and mode 11 level 2 share it
      {keys::star(-1, 3), "-13star1"},
      {keys::starNoMode(3), "3star1"},
      {keys::modeStars(1), "Mode1"},
      {keys::modeStars(2), "Mode2"},
      {keys::levelUnlocked("5"), "Level5"},
      {keys::levelUnlocked("12"), "Level12"},
      {keys::levelStar(1, "5"), "LevleStar15"},
      {keys::levelStar(2, "5"), "LevleStar25"},
      {keys::levelStar(3, "10"), "LevleStar310"},
      {keys::levelScore("5"), "Level5_score"},
      {keys::lockFlag(1, 2), "level1:2"},
      {keys::lockFlag(10, 8), "level10:8"},
      {keys::ballPurchase(0), "BallPurchase_0"},
      {keys::ballPurchase(3), "BallPurchase_3"},
      {keys::purchase(2), "Purchase_2"},
      {keys::purchase(10), "Purchase_10"},
      {keys::owned(3), "Owned3"},
      {keys::owned(-2), "Owned-2"},
      {keys::owned(INT_MIN), "Owned-2147483648"},
  };
  for (const auto& [key, spelling] : cases) EXPECT_EQ(key, spelling);
}

// A store full of progress of every kind, as a player would leave it.
void fillWithProgress(engine::PrefStore& store) {
  store.setInt(keys::kCoin, 12400);
  store.setInt(keys::kCash, 165);
  store.setInt(keys::levelClearedCount(1), 4);
  store.setInt(keys::star(1, 3), 3);
  store.setInt(keys::kPreferedBall, 2);
  store.setInt(keys::ballPurchase(2), 1);
  // A text value among the numbers, so the reset is shown to erase both kinds.
  store.setString(keys::kSoundImag, "Off");
  // The two lock flags start with values other than 0: the first must vanish and the second must
  // come back as 0, which a reset that merely filled in missing flags would not manage.
  store.setInt(keys::lockFlag(1, 1), 5);
  store.setInt(keys::lockFlag(1, 3), 7);
}

// The reset reads its world and level counts from static settings shared by the whole test
// program.
class ProgressResetTest : public ::testing::Test {
 protected:
  // Puts the counts back to 1 and 8 after each test, even a failed one. The test that expects
  // levels two to eight relies on these values without setting them.
  void TearDown() override {
    game::LockLevelSettings::worlds = 1;
    game::LockLevelSettings::levels = 8;
  }
};

TEST_F(ProgressResetTest, LeavesOnlyTheLockFlagsOfLevelsTwoToEight) {
  const Entries expected = {{"level1:2", "0"}, {"level1:3", "0"}, {"level1:4", "0"}, {"level1:5", "0"},
                            {"level1:6", "0"}, {"level1:7", "0"}, {"level1:8", "0"}};
  const auto folder = std::filesystem::temp_directory_path() / ("pref_keys_test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const auto path = folder / "prefs.db";
  {
    auto store = engine::PrefStore::open(path);
    fillWithProgress(*store);
    game::resetProgress(*store);
    EXPECT_EQ(store->entries(), expected);
    EXPECT_FALSE(store->hasKey("level1:1"));
    EXPECT_EQ(store->getInt(keys::kCoin), 0);
    EXPECT_FALSE(store->hasKey(keys::kSoundImag));
  }
  EXPECT_EQ(engine::PrefStore::open(path)->entries(), expected);  // erased on disk too
  std::filesystem::remove_all(folder);
}

TEST_F(ProgressResetTest, SeedsEveryWorldUpToTheConfiguredLevel) {
  game::LockLevelSettings::worlds = 2;
  game::LockLevelSettings::levels = 3;
  auto store = engine::PrefStore::inMemory();
  fillWithProgress(*store);
  game::resetProgress(*store);
  const Entries expected = {{"level1:2", "0"}, {"level1:3", "0"}, {"level2:2", "0"}, {"level2:3", "0"}};
  EXPECT_EQ(store->entries(), expected);
}

}  // namespace
