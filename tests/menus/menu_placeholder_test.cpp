// The stand-in menus: the "Mode" screen's buttons set the mode and open its level list, each
// list's buttons open that mode's levels in order (and agree with every level's authored button
// number), BACK and HOME leave, and the win window's NEXT moves on to the next level of the mode.
// Depends on the scene fixture over the authored scenes.
#include <string>

#include <gtest/gtest.h>

#include "support/SceneFixture.h"
#include "core/PrefKeys.h"
#include "match_flow/LoadNextLevel.h"
#include "menus/MenuPlaceholder.h"
#include "menus/ModeScript.h"
#include "platform/anim/Animator.h"
#include "platform/store/PrefStore.h"

namespace {

using game::MenuPlaceholder;

// Loads the authored menu scenes, taps buttons by name and checks which scene becomes active and
// what was stored. The chosen mode lives in the static ModeScript::modecounting, which outlives
// the world of a test, so it is cleared after each test and before each pass of the button loop.
// Level numbers run on across the modes: 1 to 15 belong to mode 1 and 16 to 30 to mode 2.
class MenuPlaceholders : public testing_support::GameScenes {
 protected:
  void TearDown() override { game::ModeScript::modecounting = 0; }
};

TEST(MenuPlaceholderNext, TheNextLevelStaysInTheActiveLevelsModeAndEndsAtHome) {
  struct Case {
    const char* active;
    const char* next;
  };
  // Levels 15 and 30 close their modes, so they lead to Home instead of on to 16 or 31. A name
  // must be "Level " and a whole number from 1 to 30: "Level 1x" is not read as level 1.
  const Case cases[] = {
      {"Level 1", "Level 2"},   {"Level 9", "Level 10"}, {"Level 14", "Level 15"},
      {"Level 15", "Home"},     {"Level 16", "Level 17"}, {"Level 29", "Level 30"},
      {"Level 30", "Home"},     {"Practise", "Home"},     {"Level 0", "Home"},
      {"Level 31", "Home"},     {"Level 1x", "Home"},     {"Level ", "Home"},
      {"LevelMode1", "Home"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MenuPlaceholder::nextLevelAfter(c.active), c.next) << c.active;
  }
}

TEST_F(MenuPlaceholders, ModeButtonsSetTheModeAndOpenItsListWhoseButtonsOpenItsLevelsInOrder) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    const std::string list = "LevelMode" + std::to_string(mode);
    for (int button = 1; button <= 15; ++button) {
      SCOPED_TRACE(button);
      restart();
      // The static keeps its value from the previous button, and a leftover mode would satisfy the
      // check below even if the tap did nothing.
      game::ModeScript::modecounting = 0;
      load("Mode");
      tapButton("Mode " + std::to_string(mode));
      ASSERT_EQ(game::ModeScript::modecounting, mode);
      ASSERT_EQ(world->scenes().activeSceneName(), list);
      tapButton("Level Button " + std::to_string(button));
      // Button 1 of mode 2 gives 15 + 1 = 16, and its button 15 gives 30.
      const int level = (mode - 1) * 15 + button;
      ASSERT_EQ(world->scenes().activeSceneName(), "Level " + std::to_string(level));
      frame();  // the level's components start
      ASSERT_NE(game::LoadNextLevel::instance.get(), nullptr);
      // levelIndex counts from 0 within the mode, so Level 16 holds 0, not 15.
      EXPECT_EQ(game::LoadNextLevel::instance->levelIndex, button - 1)
          << "the level's authored button number";
      EXPECT_TRUE(log.diagnostics().empty()) << log.diagnostics().front();
    }
  }
}

TEST_F(MenuPlaceholders, BackAndHomeButtonsLeaveTheMenus) {
  // Loading the list directly skips the mode buttons, so modecounting must still be 0 at the end.
  load("LevelMode2");
  tapButton("Mode 2 Back");
  EXPECT_EQ(world->scenes().activeSceneName(), "Mode");
  tapButton("Mode Home");
  EXPECT_EQ(world->scenes().activeSceneName(), "Home");
  load("LevelMode1");
  tapButton("Mode 1 Back");
  EXPECT_EQ(world->scenes().activeSceneName(), "Mode");
  EXPECT_EQ(game::ModeScript::modecounting, 0) << "leaving chooses no mode";
  EXPECT_TRUE(log.diagnostics().empty()) << log.diagnostics().front();
}

TEST_F(MenuPlaceholders, AnUnknownModeIsWarnedAboutAndChangesNothing) {
  load("Mode");
  object("Menu").getComponent<MenuPlaceholder>()->ChooseMode(3);
  frame();
  EXPECT_EQ(game::ModeScript::modecounting, 0);
  EXPECT_EQ(world->scenes().activeSceneName(), "Mode");
  ASSERT_EQ(log.diagnostics().size(), 1u);
}

TEST_F(MenuPlaceholders, TheWinWindowsNextPaysTheCoinsAndOpensTheNextLevel) {
  play("Level 4");
  kicker().targetcount = 19;
  auto* window = object("Win Window").getComponent<engine::Animator>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(runUntil([&] { return window->isInState("Open"); }, 3.0f));
  // Read after the win, just before the tap, so that only what NEXT itself pays is measured.
  const int coins = world->prefs().getInt(game::keys::kCoin);
  tapButton("Win Next");
  EXPECT_EQ(world->prefs().getInt(game::keys::kCoin), coins + 400);
  EXPECT_EQ(world->scenes().activeSceneName(), "Level 5");
  EXPECT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_TRUE(log.diagnostics().empty()) << log.diagnostics().front();
}

}  // namespace
