// The end of a mode: the win window's NEXT after a mode's last level opens the mode's window
// (its title, the star total counting up, the fifteen levels with their stars) instead of
// dropping to a list, and its buttons go on to the next mode's list or Home. Depends on the
// authored scenes (Level 15, Level 30, the HUD and the ModeComplete prefab), the store's star
// keys, the mode number and the level scene fixture.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match_flow/ModeComplete.h"
#include "menus/ModeScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace {

using game::ModeComplete;

struct ModeCase {
  const char* level;
  int mode;
  const char* title;
  const char* firstTile;  // the number on the first level's tile
  const char* nextLabel;
};

class ModeEnd : public testing_support::GameScenes, public ::testing::WithParamInterface<ModeCase> {
 protected:
  void TearDown() override { game::ModeScript::modecounting = 0; }

  std::string text(const std::string& name) { return object(name).getComponent<engine::Text>()->text; }
  bool gold(const engine::GameObject& star) {
    const glm::vec4 c = star.getComponent<engine::Image>()->color;
    return c.r > 0.9f && c.g > 0.6f && c.b < 0.4f;
  }
  // Wins the level (its win window's own sequence) and taps NEXT once the window is open.
  void winAndTapNext() {
    play(GetParam().level);
    kicker().startRoutine(kicker().WinWindow());
    ASSERT_TRUE(runUntil([&] { return object("Win Window Panel").activeInHierarchy(); }, 3.0f));
    simulate(0.5f);
    tapButton("Win Next");
  }
  // The ratings of the mode as the store holds them now: 1 to 3, anything else none.
  std::vector<int> storedRatings() {
    std::vector<int> r;
    for (int i = 0; i < ModeComplete::kLevelsPerMode; ++i) {
      const int v = prefs().getInt(std::to_string(GetParam().mode) + std::to_string(i) + "star1");
      r.push_back(v >= 1 && v <= 3 ? v : 0);
    }
    return r;
  }
};

TEST_P(ModeEnd, NextAfterTheLastLevelShowsTheModesStarsThenGoesOn) {
  const ModeCase& c = GetParam();
  game::ModeScript::modecounting = c.mode;
  // Some progress in the mode: ratings 0 to 3 in turn, and one value no rating can have.
  for (int i = 0; i < ModeComplete::kLevelsPerMode - 1; ++i) {
    prefs().setInt(std::to_string(c.mode) + std::to_string(i) + "star1", i == 5 ? 7 : i % 4);
  }
  winAndTapNext();
  EXPECT_EQ(world->scenes().activeSceneName(), c.level) << "NEXT dropped the player out of the level";
  ASSERT_TRUE(object("Mode Complete Panel").activeInHierarchy());
  EXPECT_EQ(world->time().timeScale(), 0.0f) << "the level plays on under the window";
  EXPECT_EQ(text("Mode Complete Title"), c.title);
  EXPECT_EQ(text("Mode Complete Next Label"), c.nextLabel);

  const std::vector<int> ratings = storedRatings();  // with the win just recorded
  int expected = 0;
  for (int r : ratings) expected += r;
  ASSERT_GT(expected, 0);
  frame();
  EXPECT_LT(std::stoi(text("Mode Complete Total")), expected) << "the total counts up";
  EXPECT_EQ(object("Tile 15").transform().localScale().x, 0.0f) << "the tiles pop in after the window opens";
  simulate(2.0f);  // real time: the game is stopped
  EXPECT_EQ(text("Mode Complete Total"), std::to_string(expected) + " / 45");
  EXPECT_EQ(text("Tile 1 Number"), c.firstTile);
  for (int i = 0; i < ModeComplete::kLevelsPerMode; ++i) {
    const std::string tile = "Tile " + std::to_string(i + 1);
    EXPECT_FLOAT_EQ(object(tile).transform().localScale().x, 1.0f) << tile;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(gold(object(tile + " Star " + std::to_string(k + 1))), k < ratings[static_cast<size_t>(i)])
          << tile << " star " << k + 1;
    }
  }

  tapButton("Mode Complete Next");
  EXPECT_EQ(world->scenes().activeSceneName(), "LevelMode2");
  EXPECT_EQ(game::ModeScript::modecounting, 2);
  EXPECT_EQ(world->time().timeScale(), 1.0f);
}

TEST_P(ModeEnd, HomeLeavesTheWindowForHome) {
  winAndTapNext();
  ASSERT_TRUE(object("Mode Complete Panel").activeInHierarchy());
  simulate(0.5f);
  tapButton("Mode Complete Home");
  EXPECT_EQ(world->scenes().activeSceneName(), "Home");
  EXPECT_EQ(world->time().timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(LastLevels, ModeEnd,
                         ::testing::Values(ModeCase{"Level 15", 1, "MODE 1 COMPLETE!", "1", "MODE 2"},
                                           ModeCase{"Level 30", 2, "MODE 2 COMPLETE!", "16", "LEVELS"}),
                         [](const auto& p) { return std::string(p.param.level).replace(5, 1, "_"); });

// The count-up reaches the total and never passes it; a tile grows past its size and settles,
// each after the one before.
TEST(ModeCompleteTimings, CountUpAndTilesPopInTurn) {
  EXPECT_EQ(ModeComplete::countedUp(30, 0.0f), 0);
  EXPECT_EQ(ModeComplete::countedUp(30, ModeComplete::kCountUpSeconds * 0.5f), 15);
  EXPECT_EQ(ModeComplete::countedUp(30, ModeComplete::kCountUpSeconds + 5.0f), 30);
  const float third = ModeComplete::kFirstTileAt + 2.0f * ModeComplete::kTileEvery;
  EXPECT_EQ(ModeComplete::tileScale(2, third - 0.01f), 0.0f);
  EXPECT_GT(ModeComplete::tileScale(1, third), 0.0f);
  EXPECT_GT(ModeComplete::tileScale(2, third + 0.7f * ModeComplete::kTilePop), 1.0f);
  EXPECT_EQ(ModeComplete::tileScale(2, third + ModeComplete::kTilePop + 0.01f), 1.0f);
}

}  // namespace
