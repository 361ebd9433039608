// The shop's "MORE BALLS" list: buying with "TotalGold", equipping ("BallSelection"), the owned
// and equipped markers of the rows, and a stored choice that names no ball.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menus/BallSwitch.h"
#include "menus/SampleButtonScript.h"
#include "platform/core/Transform.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace {

// The authored prices of the list, by ball: CLASSIC 0, GOLD 150, BLUE 300, FLAME 500, ...
class BallListPicker : public testing_support::GameScenes {
 protected:
  void open(int gold, int selection, std::vector<int> owned = {}) {
    world->prefs().setInt("TotalGold", gold);
    world->prefs().setInt("BallSelection", selection);
    for (int i : owned) world->prefs().setInt("Owned" + std::to_string(i), 1);
    load("Shop");
    tapButton("More Balls Button");
    frame();
  }
  int stored(const std::string& key) { return world->prefs().getInt(key); }
  // The built rows in list order (child 0 of the rows panel is the hidden template).
  game::SampleButtonScript& row(int i) {
    auto& panel = object("More Balls Rows").transform();
    return *panel.child(i + 1).gameObject().getComponent<game::SampleButtonScript>();
  }
  void tap(const engine::Ref<engine::Button>& button) {
    auto rect = button->screenRect();
    ASSERT_TRUE(rect.has_value());
    const glm::vec2 centre{(*rect).x + (*rect).z * 0.5f, (*rect).y + (*rect).w * 0.5f};
    pointer(engine::InputEvent::Kind::PointerDown, centre);
    frame();
    pointer(engine::InputEvent::Kind::PointerUp, centre);
    frame();
  }
  int diagnosticsWith(const std::string& fragment) {
    int n = 0;
    for (const auto& d : log.diagnostics()) n += d.find(fragment) != std::string::npos;
    return n;
  }
  std::vector<int> shownModels() {
    std::vector<int> out;
    for (size_t i = 0; i < game::BallSwitch::models.size(); ++i)
      if (game::BallSwitch::models[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
};

TEST_F(BallListPicker, AFreshStoreOwnsOnlyTheFirstBallAndEquipsIt) {
  open(0, 0);
  EXPECT_EQ(stored("Owned0"), 1);
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(world->prefs().hasKey("Owned" + std::to_string(i))) << i;
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(stored("Owned" + std::to_string(i)), 0) << i;
  EXPECT_EQ(row(0).PowerLabel->text, "CLASSIC");
  EXPECT_EQ(row(2).scoreLabel->text, "300");
  EXPECT_TRUE(row(0).owned->activeSelf());
  EXPECT_FALSE(row(1).owned->activeSelf());
  EXPECT_TRUE(row(0).Equiped->activeSelf());
  EXPECT_FALSE(row(1).Equiped->activeSelf());
  EXPECT_EQ(shownModels(), std::vector<int>{0});
  EXPECT_EQ(firstLineStarting("TotalGold : "), "TotalGold : 0");
}

TEST_F(BallListPicker, BuyingAndEquippingFollowTheBalanceAndTheStoredChoice) {
  enum class Tap { Buy, Video, Equip };
  struct Case {
    const char* what;
    int gold, selection;
    std::vector<int> owned;
    int ball;
    Tap tap;
    int goldAfter, selectionAfter, ownedAfter;  // ownedAfter: "Owned<ball>" after the tap
  };
  const Case cases[] = {
      {"enough gold buys", 300, 0, {}, 2, Tap::Buy, 0, 0, 1},
      {"more than enough leaves the rest", 1000, 0, {}, 3, Tap::Buy, 500, 0, 1},
      {"not enough refuses", 299, 0, {}, 2, Tap::Buy, 299, 0, 0},
      {"an owned ball is bought again", 300, 0, {2}, 2, Tap::Buy, 0, 0, 1},
      {"the equipped ball is not bought", 300, 2, {}, 2, Tap::Buy, 300, 2, 0},
      {"the video grants for free", 0, 0, {}, 4, Tap::Video, 0, 0, 1},
      {"an owned ball just equips", 0, 0, {1}, 1, Tap::Equip, 0, 1, 1},
      {"equipping does not check ownership", 0, 0, {}, 5, Tap::Equip, 0, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    open(c.gold, c.selection, c.owned);
    auto& r = row(c.ball);
    tap(c.tap == Tap::Buy ? r.scorebutton : c.tap == Tap::Video ? r.watchVideo : r.ownedtoBall);
    EXPECT_EQ(stored("TotalGold"), c.goldAfter);
    EXPECT_EQ(stored("BallSelection"), c.selectionAfter);
    EXPECT_EQ(stored("Owned" + std::to_string(c.ball)), c.ownedAfter);
    EXPECT_EQ(r.owned->activeSelf(), c.ownedAfter == 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(row(i).Equiped->activeSelf(), i == c.selectionAfter) << "row " << i;
    EXPECT_EQ(shownModels(), std::vector<int>{c.selectionAfter});
  }
}

TEST_F(BallListPicker, AStoredChoiceThatNamesNoBallShowsTheFirstAndWarnsOnce) {
  for (int stored : {6, 42, -3}) {
    SCOPED_TRACE(stored);
    restart();
    open(0, stored);
    EXPECT_EQ(shownModels(), std::vector<int>{0});
    auto* picker = object("More Balls Models").getComponent<game::BallSwitch>();
    EXPECT_EQ(picker->SelectionIndex, 0);
    EXPECT_EQ(diagnosticsWith("the stored BallSelection " + std::to_string(stored)), 1);
    tap(row(1).ownedtoBall);  // the picker goes on: equipping works from the first ball
    EXPECT_EQ(world->prefs().getInt("BallSelection"), 1);
    EXPECT_EQ(shownModels(), std::vector<int>{1});
  }
}

}  // namespace
