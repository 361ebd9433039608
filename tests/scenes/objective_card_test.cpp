// The objective card under the count-down: what wins the level, from its rules, shown until
// "Go" in every level.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_play/Objective.h"
#include "support/SceneFixture.h"

namespace {

class ObjectiveCardInLevels : public testing_support::GameScenes {};

TEST_F(ObjectiveCardInLevels, SaysWhatWinsTheLevelUntilGo) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Practise", "Score 19 points"},
      {"Level 1", "Race your rival to 19"},
      {"Level 2", "Shoot-out: best of 5"},
      {"Level 6", "Score 5 goals before 3 saves"},
      {"Level 7", "Score 6 points before time runs out"},
      {"Level 9", "Shoot-out: best of 5"},
      {"Level 10", "Score 5 goals before time runs out"},
      {"Level 15", "Shoot-out: best of 5"},
      {"Level 21", "Race your rival to 19"},
      {"Level 30", "Score 19 points"},
  };
  for (const auto& [scene, words] : cases) {
    SCOPED_TRACE(scene);
    restart();
    load(scene);
    simulate(1.0f);
    engine::GameObject& card = object("Objective Card");
    EXPECT_TRUE(card.activeInHierarchy()) << "the card shows during the count-down";
    EXPECT_EQ(object("Objective Text").getComponent<engine::Text>()->text, words);
    ASSERT_TRUE(runUntil([&] { return game::CountDown::instance->iscountStart; }, 6.0f));
    frame();
    EXPECT_FALSE(card.activeSelf()) << "the card goes with \"Go\"";
  }
  for (int i = 1; i <= 30; ++i) EXPECT_NE(game::objectiveText("Level " + std::to_string(i)), "") << i;
  EXPECT_EQ(game::objectiveText("Home"), "");
}

// In a shoot-out the chosen character's name stands beside the player's row of lights: it
// labels the player, who shoots in one turn and keeps in the other, not only the keeper.
TEST_F(ObjectiveCardInLevels, TheShootOutLabelsThePlayersRowAsThePlayers) {
  load("Level 2");
  engine::GameObject* shown = nullptr;
  for (const char* name : {"Keeper Name Rusko", "Keeper Name Belto"}) {
    engine::GameObject* o = world->findAny(name);
    if (o && o->activeInHierarchy()) shown = o;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getComponent<engine::Text>()->text.rfind("YOU: ", 0), 0u) << shown->getComponent<engine::Text>()->text;
}

}  // namespace

namespace {

class ScoreLightsOnHud : public testing_support::GameScenes {};

TEST_F(ScoreLightsOnHud, ShowOnlyWhereTheRulesLightThem) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"Practise", false}, {"Level 1", false}, {"Level 4", false}, {"Level 26", false},
      {"Level 2", true},   {"Level 6", true},  {"Level 5", true},  {"Level 10", true},
  };
  for (const auto& [scene, shown] : cases) {
    SCOPED_TRACE(scene);
    restart();
    load(scene);
    engine::GameObject* row = world->findAny("Lights");
    EXPECT_EQ(row != nullptr && row->activeInHierarchy(), shown);
  }
}

}  // namespace
