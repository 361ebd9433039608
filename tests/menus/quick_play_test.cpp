// The button-list level menu ("Quick Play"): tiles built from the list, opened by the released
// level number, each loading the scene "Level" + its label; and the released number, which
// only rises.
#include <string>

#include <gtest/gtest.h>

#include "menus/ButtonSetting.h"
#include "menus/LevelButtonManager.h"
#include "menus/LevelManager.h"
#include "support/SceneFixture.h"

namespace {

class QuickPlay : public testing_support::GameScenes {
 protected:
  void SetUp() override {
    GameScenes::SetUp();
    game::ButtonSetting::releasedLevelStatic = 1;
  }
  void TearDown() override { game::ButtonSetting::releasedLevelStatic = 1; }

  // The tiles in list order, after the screen's first frames.
  std::vector<engine::GameObject*> tiles() {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* t : object("Quick Grid").transform().children()) out.push_back(&t->gameObject());
    return out;
  }
  static bool open(engine::GameObject* tile) { return tile->getComponent<engine::Button>()->interactable; }
};

TEST_F(QuickPlay, TheReleasedNumberOpensTheTilesUpToIt) {
  for (int released : {0, 5}) {
    SCOPED_TRACE(released);
    restart();
    if (released) world->prefs().setInt("Level", released);
    load("Quick Play");
    frame();  // the tiles start
    const auto list = tiles();
    ASSERT_EQ(list.size(), 30u);
    const int expectOpen = released ? released : 1;
    for (int i = 0; i < 30; ++i) {
      EXPECT_EQ(open(list[static_cast<size_t>(i)]), i < expectOpen) << "tile " << i + 1;
      EXPECT_EQ(list[static_cast<size_t>(i)]->getComponent<game::LevelButtonManager>()->levelText->text,
                " " + std::to_string(i + 1));
    }
  }
  EXPECT_TRUE(log.diagnostics().empty()) << log.diagnostics().front();
}

TEST_F(QuickPlay, ATileLoadsTheLevelOfItsLabel) {
  world->prefs().setInt("Level", 3);
  load("Quick Play");
  frame();
  auto* third = tiles()[2];
  ASSERT_TRUE(open(third));
  third->getComponent<engine::Button>()->click();
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Level 3");
}

TEST_F(QuickPlay, TheReleasedNumberOnlyRises) {
  load("Level 9");
  auto* release = object("HUD").getComponent<game::ButtonSetting>();
  ASSERT_EQ(release->releasedLevel, 10);
  release->ButtonNextLevel();
  EXPECT_EQ(world->prefs().getInt("Level"), 10);
  load("Level 2");
  object("HUD").getComponent<game::ButtonSetting>()->ButtonNextLevel();
  EXPECT_EQ(world->prefs().getInt("Level"), 10) << "a replay of level 2 locks nothing again";
}

}  // namespace
