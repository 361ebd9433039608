// The "Shop" scene as authored: the coin-to-cash exchanges with their acceptance tests and
// refusals, buying and equipping balls of the list with their markers and keys, the fixed-price
// purchases, and the way back home.
#include <string>

#include <gtest/gtest.h>

#include "menus/BallSelection.h"
#include "menus/Shop.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace {

// Opens the authored shop with chosen balances, taps its entries and compares the stored keys with
// what the screen shows. Balls are counted from 0 in the store and from 1 on screen, so
// "BallPurchase_3" belongs to "Entry 4". Two keys follow a choice: "equipped" takes the ball last
// asked for, even when the purchase is refused, while "PreferedBall" changes only when the ball is
// really equipped.
class ShopScreen : public testing_support::GameScenes {
 protected:
  // The balances are stored before the scene loads, so the shop's components find them when they
  // start.
  void open(int coins, int cash) {
    world->prefs().setInt("coin", coins);
    world->prefs().setInt("cash", cash);
    load("Shop");
  }
  int stored(const std::string& key) { return world->prefs().getInt(key); }
  // An object under a hidden parent counts as hidden too, even if it is active itself.
  bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
  std::string refusal() { return object("Refusal Message").getComponent<engine::Text>()->text; }
  // Lets 0.3 s pass first, because the window needs time to open; the call therefore moves the
  // world on and is not a plain query.
  bool refusalOpen() {
    runFor(0.3f);
    return shown("Refusal Window Panel");
  }
};

TEST_F(ShopScreen, ExchangesPayCashWhenTheCoinsSufficeAndRefuseOtherwise) {
  struct Case {
    const char* button;
    int coins;
    int coinsAfter, cashAfter;  // unchanged balances mean a refusal
    const char* message;
  };
  const Case cases[] = {
      {"Exchange 1000", 1000, 0, 25, ""},
      {"Exchange 1000", 999, 999, 0, "Does not have enough coin"},
      {"Exchange 3000", 3500, 500, 100, ""},
      {"Exchange 5000", 5000, 0, 200, ""},
      {"Exchange 5000", 4999, 4999, 0, "Does not have enough coin"},
      {"Exchange 25000", 25000, 0, 1200, ""},
      {"Exchange 25000", 24999, 24999, 0, "Does not have enough coin"},
      {"Exchange 35000", 35000, 0, 2500, ""},
      {"Exchange 50000", 50000, 0, 5000, ""},
      {"Exchange 50000", 49999, 49999, 0, "Does not have enough coins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.coins));
    restart();
    open(c.coins, 0);
    tapButton(c.button);
    EXPECT_EQ(stored("coin"), c.coinsAfter);
    EXPECT_EQ(stored("cash"), c.cashAfter);
    const bool refused = *c.message != '\0';
    EXPECT_EQ(refusalOpen(), refused);
    if (refused) {
      EXPECT_EQ(refusal(), c.message);
    } else {
      EXPECT_EQ(lines("cashcount " + std::to_string(c.cashAfter)), 1);
      EXPECT_EQ(game::Shop::instance->cashReceived(), c.cashAfter);
    }
    // the balances on screen follow the store
    EXPECT_EQ(object("Coin Amount").getComponent<engine::Text>()->text, std::to_string(c.coinsAfter));
    EXPECT_EQ(object("Cash Amount").getComponent<engine::Text>()->text, std::to_string(c.cashAfter));
  }
}

TEST_F(ShopScreen, TheRefusalWindowClosesWithItsButton) {
  open(10, 0);
  tapButton("Exchange 1000");
  // Without this stop, the last check would also pass for a window that never opened.
  ASSERT_TRUE(refusalOpen());
  tapButton("Refusal OK");
  runFor(0.3f);
  EXPECT_FALSE(shown("Refusal Window Panel"));
}

TEST_F(ShopScreen, TheFirstBallIsOwnedAndEquippedFromTheFirstVisit) {
  // With no coins and no cash, the first ball cannot have come from a purchase.
  open(0, 0);
  EXPECT_EQ(stored("BallPurchase_0"), 1);
  EXPECT_TRUE(shown("Entry 1 Owned"));
  EXPECT_FALSE(shown("Entry 1 Buy"));
  EXPECT_TRUE(shown("Entry 1 Equipped"));
  EXPECT_TRUE(shown("Entry 2 Buy"));
  // every ball model is on show in the shop
  for (auto& m : game::BallSelection::character->models) EXPECT_TRUE(m->activeSelf()) << m->name();
  // The loop above would pass on an empty list, so the size is checked as well.
  EXPECT_GE(game::BallSelection::character->models.size(), 5u);
}

TEST_F(ShopScreen, BuyingABallPaysItsPriceOnceAndEquipsIt) {
  open(0, 300);
  tapButton("Entry 4");  // the fourth ball costs 300
  EXPECT_EQ(stored("cash"), 0);
  EXPECT_EQ(stored("BallPurchase_3"), 1);
  EXPECT_EQ(stored("equipped"), 3);
  EXPECT_EQ(stored("PreferedBall"), 3);
  EXPECT_TRUE(shown("Entry 4 Owned"));
  EXPECT_FALSE(shown("Entry 4 Buy"));
  EXPECT_TRUE(shown("Entry 4 Equipped"));
  EXPECT_FALSE(shown("Entry 1 Equipped"));
  // 50 is below the price of 300, so a second charge would show up as a refusal or a changed
  // balance.
  world->prefs().setInt("cash", 50);
  tapButton("Entry 4");  // owned: equipped again for nothing
  EXPECT_EQ(stored("cash"), 50);
  EXPECT_TRUE(shown("Entry 4 Equipped"));
  tapButton("Entry 1");  // back to the first ball, owned from the start
  EXPECT_EQ(stored("PreferedBall"), 0);
  EXPECT_FALSE(shown("Entry 4 Equipped"));
}

TEST_F(ShopScreen, ABallThatCannotBeBoughtIsRecordedButNotEquipped) {
  // The second ball is owned and equipped beforehand, so keeping the previous ball can be told
  // apart from falling back to ball 0.
  world->prefs().setInt("BallPurchase_1", 1);
  world->prefs().setInt("equipped", 1);
  // One short of the fourth ball's price of 300.
  open(0, 299);
  ASSERT_EQ(stored("PreferedBall"), 1);
  tapButton("Entry 4");
  EXPECT_EQ(stored("cash"), 299);
  EXPECT_EQ(stored("BallPurchase_3"), 0);
  EXPECT_EQ(stored("equipped"), 3);
  EXPECT_EQ(stored("PreferedBall"), 1);  // the ball in play stays the previous one
  EXPECT_TRUE(refusalOpen());
  EXPECT_EQ(refusal(), "Does not have enough cash");
  // "equipped" now points at a ball that is not owned, so no entry carries the marker, not even
  // the ball still in play.
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(shown("Entry " + std::to_string(i) + " Equipped")) << i;
}

TEST_F(ShopScreen, FixedPricePurchasesRecordTheBallTheyCharge) {
  open(0, 250);
  auto& balls = *game::BallSelection::character;
  balls.Select_Cash100(7);  // the argument is not used: ball 1 for 100
  EXPECT_EQ(stored("cash"), 150);
  EXPECT_EQ(stored("BallPurchase_1"), 1);
  EXPECT_EQ(stored("PreferedBall"), 1);
  balls.Select_Cash100(0);  // owned now: not charged again
  EXPECT_EQ(stored("cash"), 150);
  balls.Select_Cash200(0);  // 200 is more than 150
  EXPECT_EQ(stored("cash"), 150);
  // The 200 purchase stands for ball 2, whatever its argument; the refusal still records it in
  // "equipped".
  EXPECT_EQ(stored("BallPurchase_2"), 0);
  EXPECT_EQ(stored("equipped"), 2);
  EXPECT_EQ(stored("PreferedBall"), 1);
  EXPECT_TRUE(refusalOpen());
  EXPECT_EQ(refusal(), "Does not have enough cash");
}

TEST_F(ShopScreen, TheBackKeyAndTheBackButtonLeadHome) {
  open(0, 0);
  pointer(engine::InputEvent::Kind::Back, {0, 0});
  frame();
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Home");
  load("Shop");
  tapButton("Back");
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Home");
}

}  // namespace
