// The magic meter explained the first time it fills: a card under the top bar for a few
// seconds, once per player (the store keeps the mark), never again in that or any level.
// Depends on the authored scenes and HUD, the kick controller's meter and the scene fixture.
#include <string>

#include <gtest/gtest.h>

#include "level_play/MagicMeterTip.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace {

class MagicMeterTipInLevels : public testing_support::GameScenes {
 protected:
  engine::GameObject& card() { return object("Magic Tip Card"); }
  // Fills the meter for real: the last hundredth of it, with the meter rising as after a hit.
  bool fillTheMeter() {
    kicker().FillAmount = 0.99f;
    kicker().iscontent = true;
    return runUntil([&] { return kicker().isamount_1; }, 2.0f);
  }
};

TEST_F(MagicMeterTipInLevels, TheFirstFullMeterIsExplainedOnceForThePlayer) {
  play("Level 4");
  EXPECT_FALSE(card().activeInHierarchy()) << "nothing to explain before the meter fills";
  simulate(3.0f);
  EXPECT_FALSE(card().activeInHierarchy());

  ASSERT_TRUE(fillTheMeter());
  frame();
  EXPECT_TRUE(card().activeInHierarchy()) << "the full meter was not explained";
  EXPECT_EQ(object("Magic Tip Title").getComponent<engine::Text>()->text, "MAGIC BALL READY!");
  EXPECT_NE(object("Magic Tip Text").getComponent<engine::Text>()->text.find("3 points"), std::string::npos);
  EXPECT_EQ(prefs().getInt("magicTipSeen"), 1) << "the mark is stored when the card shows";
  simulate(3.5f);
  EXPECT_TRUE(card().activeInHierarchy()) << "gone before it could be read";
  simulate(1.0f);
  EXPECT_FALSE(card().activeInHierarchy()) << "it stays in the way of play";

  // The same player fills the meter again, in this level and in another one: no card.
  for (const char* scene : {"Level 4", "Level 13"}) {
    SCOPED_TRACE(scene);
    play(scene);
    ASSERT_TRUE(fillTheMeter());
    simulate(0.5f);
    EXPECT_FALSE(card().activeInHierarchy()) << "explained a second time";
  }
}

TEST_F(MagicMeterTipInLevels, APlayerWhoSawItOnAnotherRunIsNotToldAgain) {
  prefs().setInt("magicTipSeen", 1);
  play("Practise");
  ASSERT_TRUE(fillTheMeter());
  simulate(0.5f);
  EXPECT_FALSE(card().activeInHierarchy());
}

}  // namespace
