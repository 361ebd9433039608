// The player's choices in the authored level scenes: the equipped ball is the one shown on the
// kicked ball, the chosen character keeps the goal, and stored choices that name no model fall
// back to the first one with a single warning.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menus/Ball_select.h"
#include "menus/CharacterSelections.h"
#include "platform/store/PrefStore.h"
#include "support/SceneFixture.h"

namespace {

class ChoicesInLevels : public testing_support::GameScenes {
 protected:
  std::vector<std::string> shownChildren(const std::string& parent) {
    std::vector<std::string> out;
    for (engine::Transform* c : object(parent).transform().children()) {
      if (c->gameObject().activeSelf()) out.push_back(c->gameObject().name());
    }
    return out;
  }
  int diagnosticsWith(const std::string& fragment) {
    int n = 0;
    for (const auto& d : log.diagnostics()) n += d.find(fragment) != std::string::npos;
    return n;
  }
};

TEST_F(ChoicesInLevels, TheEquippedBallAndTheChosenKeeperAreShown) {
  struct Case {
    int ball, model;
    const char* ballShown;
    const char* keeperShown;
  };
  for (const Case& c : {Case{0, 0, "Ball Classic", "Rusko"}, Case{2, 1, "Ball Blue", "Belto"}, Case{4, 0, "Ball Galaxy", "Rusko"},
                        Case{5, 1, "Ball Beach", "Belto"}}) {
    SCOPED_TRACE(c.ballShown);
    restart();
    world->prefs().setInt("PreferedBall", c.ball);
    world->prefs().setInt("PreferedModel", c.model);
    load("Level 6");
    EXPECT_EQ(shownChildren("Ball/Models"), std::vector<std::string>{c.ballShown});
    EXPECT_EQ(shownChildren("CharacterSelection"), std::vector<std::string>{c.keeperShown});
    EXPECT_EQ(game::Ball_select::instance->selectionIndex, c.ball);
    EXPECT_EQ(game::CharacterSelections::character->selectionIndex, c.model);
  }
}

TEST_F(ChoicesInLevels, StoredChoicesThatNameNoModelShowTheFirstOneAndWarnOnce) {
  for (int bad : {7, 40, -3}) {
    SCOPED_TRACE(bad);
    restart();
    world->prefs().setInt("PreferedBall", bad);
    world->prefs().setInt("PreferedModel", bad);
    load("Level 6");
    EXPECT_EQ(shownChildren("Ball/Models"), std::vector<std::string>{"Ball Classic"});
    EXPECT_EQ(shownChildren("CharacterSelection"), std::vector<std::string>{"Rusko"});
    EXPECT_EQ(game::Ball_select::instance->selectionIndex, 0);
    EXPECT_EQ(game::CharacterSelections::character->selectionIndex, 0);
    runFor(1.0f);
    EXPECT_EQ(diagnosticsWith("the stored PreferedBall " + std::to_string(bad)), 1);
    EXPECT_EQ(diagnosticsWith("the stored PreferedModel " + std::to_string(bad)), 1);
    EXPECT_EQ(world->prefs().getInt("PreferedBall"), bad);  // the store is left as it was
  }
}

}  // namespace
