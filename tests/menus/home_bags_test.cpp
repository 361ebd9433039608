// The reward bags on "Home" as authored: a tier bought with enough coins opens its bag panel a
// second later, one without shows how many coins are missing; a bag opened and its card
// flipped twice pays its cash once and frees the tier buttons again.
#include <string>

#include <gtest/gtest.h>

#include "menus/Coinearn.h"
#include "menus/MyReward.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace {

class HomeBags : public testing_support::GameScenes {
 protected:
  void open(int coins, int cash = 0) {
    world->prefs().setInt("coin", coins);
    world->prefs().setInt("cash", cash);
    load("Home");
  }
  int stored(const char* key) { return world->prefs().getInt(key); }
  bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
  std::string message() { return object("Message").getComponent<engine::Text>()->text; }
  game::MyReward& reward() { return *game::MyReward::instance; }
};

TEST_F(HomeBags, ATierWithoutTheCoinsTellsWhatIsMissing) {
  open(999);
  tapButton("Bag Tier 1");
  runFor(0.3f);
  EXPECT_EQ(message(), "coins  1");
  EXPECT_TRUE(shown("Coins Window Panel"));
  EXPECT_EQ(stored("coin"), 999);
  tapButton("Coins Window Close");
  runFor(0.3f);
  EXPECT_FALSE(shown("Coins Window Panel"));
  EXPECT_FALSE(reward().isreward);
}

TEST_F(HomeBags, ATierWithTheCoinsOpensItsBagASecondLater) {
  open(1000);
  tapButton("Bag Tier 1");
  runFor(0.9f);
  EXPECT_EQ(stored("coin"), 1000);
  runFor(0.2f);
  EXPECT_EQ(stored("coin"), 0);
  runFor(0.3f);
  EXPECT_TRUE(shown("Bag Panel Panel"));
  EXPECT_TRUE(shown("Bag1"));
  EXPECT_FALSE(shown("Bag2"));
}

TEST_F(HomeBags, ASecondTierPressWhileARewardIsOpenChangesNothing) {
  open(4000);
  tapButton("Bag Tier 2");
  game::MyReward::instance->Tier_1();  // the bags are behind the panel by then: pressed by hand
  runFor(1.5f);
  EXPECT_EQ(stored("coin"), 1000);
  EXPECT_TRUE(shown("Bag2"));
  EXPECT_FALSE(shown("Bag1"));
}

TEST_F(HomeBags, BagTwoFlippedTwicePaysSixtyFiveCashOnce) {
  open(3000, 10);
  tapButton("Bag Tier 2");
  runFor(1.5f);
  EXPECT_TRUE(shown("Bag2 Tap Hint"));  // the closed bag asks to be tapped
  tapButton("Bag2 Bag");                // the bag opens; the flip button rises half a second later
  runFor(0.7f);
  EXPECT_FALSE(shown("Bag2 Tap Hint"));
  tapButton("Bag2 Flip Face");  // the card turns: no cash yet
  EXPECT_EQ(stored("cash"), 10);
  EXPECT_TRUE(reward().isreward);
  runFor(1.3f);
  EXPECT_TRUE(shown("Bag2 Prize"));
  tapButton("Bag2 Flip Face");  // the claim
  EXPECT_EQ(stored("cash"), 75);
  EXPECT_FALSE(reward().isreward);
  EXPECT_EQ(lines("counter 2"), 1);
  game::Coinearn::instance->Flipbtn2();  // a third press before the button has gone
  EXPECT_EQ(stored("cash"), 75);
  runFor(1.5f);
  EXPECT_FALSE(shown("Bag Panel Panel"));
  EXPECT_FALSE(shown("Bag2 Prize"));
  EXPECT_TRUE(lines("falsedelay") >= 1);
}

// A claimed bag's panel takes 0.18 s to close; taps on the bag and its button meanwhile pay
// nothing more: a bag pays once per payment. The next bag bought pays once again.
TEST_F(HomeBags, ABagPaysOncePerPaymentEvenWhileItsPanelCloses) {
  open(2000);
  for (int bought = 1; bought <= 2; ++bought) {
    SCOPED_TRACE("bag " + std::to_string(bought));
    tapButton("Bag Tier 1");
    runFor(1.5f);
    tapButton("Bag1 Bag");
    runFor(0.7f);
    tapButton("Bag1 Flip Face");  // the card turns
    runFor(1.3f);
    tapButton("Bag1 Flip Face");  // the claim
    EXPECT_EQ(stored("cash"), 25 * bought);
    ASSERT_TRUE(shown("Bag Panel Panel")) << "the panel is still closing";
    tapButton("Bag1 Bag");  // bag, FLIP, FLIP while it closes
    tapButton("Bag1 Flip Face");
    tapButton("Bag1 Flip Face");
    EXPECT_EQ(stored("cash"), 25 * bought);
    EXPECT_EQ(lines("counter 2"), bought);
    runFor(2.0f);
    EXPECT_FALSE(shown("Bag Panel Panel"));
    EXPECT_EQ(stored("coin"), 2000 - 1000 * bought);
    EXPECT_EQ(stored("OpenBag"), 0);
  }
}

// Coins gone before the price is taken (nothing on Home spends them, but a store may be written
// by other code): no bag is opened that was not paid for, and the tiers are free again.
TEST_F(HomeBags, ABagWhosePriceIsNoLongerThereIsNotOpened) {
  open(1000);
  tapButton("Bag Tier 1");
  runFor(0.5f);
  world->prefs().setInt("coin", 600);
  runFor(1.0f);
  EXPECT_EQ(stored("coin"), 600);
  EXPECT_EQ(stored("OpenBag"), 0);
  EXPECT_FALSE(shown("Bag Panel Panel"));
  EXPECT_FALSE(reward().isreward);
}

// A stored "OpenBag" that names no bag (a store written by hand or by another build) offers
// nothing at the start, and the tiers sell bags as usual.
TEST_F(HomeBags, AStoredBagNumberThatNamesNoBagOffersNone) {
  for (int stray : {4, 7, -1}) {
    SCOPED_TRACE(stray);
    restart();
    world->prefs().setInt("OpenBag", stray);
    world->prefs().setInt("coin", 1500);
    load("Home");
    runFor(0.5f);
    EXPECT_FALSE(shown("Bag Panel Panel"));
    EXPECT_FALSE(reward().isreward);
    EXPECT_FALSE(reward().bagWaiting());
    tapButton("Bag Tier 1");
    runFor(1.5f);
    EXPECT_EQ(stored("OpenBag"), 1) << "bag 1 bought and waiting";
    EXPECT_EQ(stored("coin"), 500);
  }
}

// A bag paid for and not claimed when the game closed waits in the store: the next start of
// "Home" opens its panel again with that bag, whose card pays once; nothing is taken again.
TEST_F(HomeBags, ABagPaidForBeforeTheGameClosedIsOfferedAgainAtTheNextStart) {
  auto kept = engine::PrefStore::inMemory();  // the store that outlives the closed game
  auto startGame = [&] {
    world.reset();
    world = std::make_unique<engine::World>(engine::WorldOptions{1, kept.get()});
    library->install(*world);
    log.clear();
    load("Home");
  };
  startGame();
  kept->setInt("coin", 3500);
  tapButton("Bag Tier 2");
  runFor(1.5f);
  ASSERT_EQ(stored("coin"), 500);
  EXPECT_EQ(stored("OpenBag"), 2);
  tapButton("Bag2 Bag");  // opened, then the game is closed before the claim

  startGame();
  runFor(0.5f);
  EXPECT_TRUE(shown("Bag Panel Panel"));
  EXPECT_TRUE(shown("Bag2"));
  EXPECT_FALSE(shown("Bag1"));
  EXPECT_TRUE(reward().isreward);
  EXPECT_TRUE(reward().bagWaiting());
  tapButton("Bag Tier 1");  // the tiers wait until the bag is claimed
  tapButton("Bag2 Bag");
  runFor(0.7f);
  tapButton("Bag2 Flip Face");
  runFor(1.3f);
  tapButton("Bag2 Flip Face");
  EXPECT_EQ(stored("cash"), 65);
  EXPECT_EQ(stored("coin"), 500);
  EXPECT_EQ(stored("OpenBag"), 0);
  EXPECT_FALSE(reward().isreward);

  startGame();  // claimed: nothing is offered any more
  runFor(0.5f);
  EXPECT_FALSE(shown("Bag Panel Panel"));
  EXPECT_FALSE(reward().isreward);
}

}  // namespace
