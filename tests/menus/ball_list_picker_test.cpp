// The shop's "MORE BALLS" list: buying with "TotalGold", equipping ("BallSelection"), the owned
// and equipped markers of the rows, and a stored choice that names no ball.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menus/BallSwitch.h"
#include "menus/CreateScrollList.h"
#include "menus/GoldExchange.h"
#include "menus/SampleButtonScript.h"
#include "platform/core/Transform.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace {

// The authored prices of the list, by ball: CLASSIC 0, GOLD 150, BLUE 300, FLAME 500, ...
class BallListPicker : public testing_support::GameScenes {
 protected:
  // `authoring` changes the list's items before the panel first opens (its rows are built then).
  void open(int gold, int selection, std::vector<int> owned = {}, std::function<void(std::vector<game::item>&)> authoring = {}) {
    world->prefs().setInt("TotalGold", gold);
    world->prefs().setInt("BallSelection", selection);
    // As the list's USE leaves it: the shop page's choice and the ball in play follow.
    world->prefs().setInt("equipped", selection);
    world->prefs().setInt("PreferedBall", selection);
    for (int i : owned) world->prefs().setInt("Owned" + std::to_string(i), 1);
    load("Shop");
    if (authoring) authoring(object("More Balls Panel").getComponent<game::CreateScrollList>()->list);
    tapButton("More Balls Button");
    frame();
  }
  int stored(const std::string& key) { return world->prefs().getInt(key); }
  // The built rows in list order (child 0 of the rows panel is the hidden template).
  game::SampleButtonScript& row(int i) {
    auto& panel = object("More Balls Rows").transform();
    return *panel.child(i + 1).gameObject().getComponent<game::SampleButtonScript>();
  }
  // Scrolls the list until the button lies wholly in view (rows rest 78 px apart).
  void bringIntoView(const engine::Button& button) {
    auto& list = *object("More Balls View").getComponent<engine::ScrollRect>();
    const auto view = list.getComponent<engine::RectTransform>()->screenRect();
    const auto rect = button.screenRect();
    ASSERT_TRUE(view && rect);
    float offset = list.offset();
    if (rect->y < view->y) offset += std::ceil((view->y - rect->y) / 78.0f) * 78.0f;
    if (rect->y + rect->w > view->y + view->w) offset -= std::ceil((rect->y + rect->w - view->y - view->w) / 78.0f) * 78.0f;
    list.scrollTo(offset);
    ASSERT_TRUE(runUntil([&] { return !list.settling(); }));
  }
  void tap(const engine::Ref<engine::Button>& button) {
    bringIntoView(*button);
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
      {"an owned ball is not sold again", 300, 0, {2}, 2, Tap::Buy, 300, 0, 1},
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

// USE promises "to play with it": the ball put in use is the one every level shows, and the
// shop's next visit keeps it, also for NEON, which the shop page does not sell.
TEST_F(BallListPicker, TheBallPutInUseIsTheBallTheLevelsShow) {
  struct Case {
    int ball;
    const char* model;  // the level's ball model
  };
  for (const Case& c : {Case{3, "Ball Flame"}, Case{6, "Ball Neon"}, Case{1, "Ball Gold"}}) {
    SCOPED_TRACE(c.model);
    restart();
    open(0, 0);
    tap(row(c.ball).watchVideo);   // FREE
    tap(row(c.ball).ownedtoBall);  // USE
    EXPECT_EQ(stored("PreferedBall"), c.ball);

    load("Level 6");
    std::vector<std::string> shown;
    for (engine::Transform* m : object("Ball/Models").transform().children())
      if (m->gameObject().activeSelf()) shown.push_back(m->gameObject().name());
    EXPECT_EQ(shown, std::vector<std::string>{c.model});

    load("Shop");  // the shop page's own choice does not come back
    tapButton("More Balls Button");
    frame();
    EXPECT_EQ(stored("PreferedBall"), c.ball);
    EXPECT_TRUE(row(c.ball).Equiped->activeSelf());
    EXPECT_EQ(diagnosticsWith("PreferedBall"), 0) << log.diagnostics().front();
  }
}

// And the other way round: a ball equipped on the shop page is the one the list shows IN USE
// when it is opened again.
TEST_F(BallListPicker, EquippingOnTheShopPageMovesTheListsInUseMarker) {
  world->prefs().setInt("BallPurchase_1", 1);  // GOLD owned on the shop page
  open(0, 0);
  ASSERT_TRUE(row(0).Equiped->activeSelf());
  tapButton("More Balls Close");
  tapButton("Entry 2");  // GOLD: equipped
  EXPECT_EQ(stored("PreferedBall"), 1);
  tapButton("More Balls Button");
  frame();
  EXPECT_EQ(stored("BallSelection"), 1);
  EXPECT_TRUE(row(1).Equiped->activeSelf());
  EXPECT_FALSE(row(0).Equiped->activeSelf());
  EXPECT_EQ(shownModels(), std::vector<int>{1});
}

// A store written before USE put balls in play holds a list choice that is not the ball in
// play: the list shows the ball in play as IN USE, and USE on its old choice still works.
TEST_F(BallListPicker, AnOldStoresListChoiceGivesWayToTheBallInPlay) {
  world->prefs().setInt("BallSelection", 3);  // FLAME chosen in the list
  world->prefs().setInt("PreferedBall", 1);   // GOLD in play
  world->prefs().setInt("equipped", 4);       // a GALAXY the shop page could not sell
  load("Shop");
  tapButton("More Balls Button");
  frame();
  EXPECT_EQ(stored("BallSelection"), 1);
  EXPECT_TRUE(row(1).Equiped->activeSelf());
  EXPECT_FALSE(row(3).Equiped->activeSelf());
  tap(row(3).ownedtoBall);
  EXPECT_EQ(stored("PreferedBall"), 3);
}

TEST_F(BallListPicker, AStoredChoiceThatNamesNoBallShowsTheFirstAndWarnsOnce) {
  for (int stored : {7, 42, -3}) {  // seven balls: 0 to 6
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

TEST_F(BallListPicker, ARowMatchesEveryItemWhoseNameHoldsItsLabel) {
  // Rows "Ball 1" (ball 1) and "Ball 10" (ball 2): "Ball 10" holds "Ball 1", not the other way.
  auto ball1and10 = [](std::vector<game::item>& list) {
    list[1].name = "Ball 1";
    list[2].name = "Ball 10";
  };
  open(300, 0, {}, ball1and10);
  ASSERT_EQ(row(1).PowerLabel->text, "Ball 1");
  ASSERT_EQ(row(2).PowerLabel->text, "Ball 10");
  tap(row(2).scorebutton);  // buy "Ball 10" for 300
  EXPECT_EQ(stored("TotalGold"), 0);
  EXPECT_TRUE(row(2).owned->activeSelf());
  EXPECT_TRUE(row(1).owned->activeSelf());  // the marker of the row "Ball 1" follows
  EXPECT_EQ(stored("Owned2"), 1);
  EXPECT_EQ(stored("Owned1"), 0);  // but only ball 2 is owned
  EXPECT_FALSE(row(3).owned->activeSelf());
  tap(row(2).ownedtoBall);  // equip "Ball 10": both rows show IN USE
  EXPECT_EQ(stored("BallSelection"), 2);
  EXPECT_TRUE(row(1).Equiped->activeSelf());
  EXPECT_TRUE(row(2).Equiped->activeSelf());
  EXPECT_FALSE(row(0).Equiped->activeSelf());
  EXPECT_EQ(shownModels(), std::vector<int>{2});
  tap(row(1).ownedtoBall);  // equip "Ball 1": "Ball 1" does not hold "Ball 10"
  EXPECT_EQ(stored("BallSelection"), 1);
  EXPECT_TRUE(row(1).Equiped->activeSelf());
  EXPECT_FALSE(row(2).Equiped->activeSelf());

  // A row whose buttons name a ball past the models: buy and equip do nothing, the list goes on.
  restart();
  open(5000, 0, {}, [](std::vector<game::item>& list) {
    list[3].thingtodo[0].intArg = 10;
    list[3].ownedToBall[0].intArg = 10;
  });
  tap(row(3).scorebutton);
  tap(row(3).ownedtoBall);
  EXPECT_EQ(stored("TotalGold"), 5000);
  EXPECT_EQ(stored("BallSelection"), 0);
  EXPECT_EQ(shownModels(), std::vector<int>{0});
  tap(row(4).scorebutton);
  EXPECT_EQ(stored("TotalGold"), 4200);
}

TEST_F(BallListPicker, ThePanelShowsItsGoldAndTheChosenBallInPlaceOfTheShopPage) {
  open(1000, 0);
  const auto gold = [&] { return object("Gold Amount").getComponent<engine::Text>()->text; };
  EXPECT_EQ(gold(), "1000");
  tap(row(3).scorebutton);  // FLAME, 500
  frame();
  EXPECT_EQ(gold(), "500");
  tap(row(3).ownedtoBall);
  EXPECT_FALSE(object("Shop Page").activeSelf());
  EXPECT_FALSE(object("Ball Models").activeSelf());  // the shop's own balls would show through

  // Where the chosen ball stands, nothing drawn by the UI covers it.
  const glm::vec2 ball = screenOf(game::BallSwitch::models[3]->transform().position());
  EXPECT_GT(ball.y, 420.0f);  // above the list
  std::vector<engine::UiNode> nodes;
  engine::UiSystem::of(*world).layout(nodes);
  for (const auto& n : nodes) {
    if (!n.image || n.image->color.a * n.alpha <= 0.0f) continue;
    const bool covers = engine::ui::rectContains(n.rect, ball);
    EXPECT_FALSE(covers) << n.object->name() << " covers the ball";
  }

  tapButton("More Balls Close");
  EXPECT_TRUE(object("Shop Page").activeSelf());
  EXPECT_TRUE(object("Ball Models").activeSelf());
  EXPECT_FALSE(object("More Balls Models").activeSelf());
}

TEST_F(BallListPicker, DraggingTheListBringsTheLastBallWithinReach) {
  open(0, 0);
  auto* last = &row(6);
  ASSERT_EQ(last->PowerLabel->text, "NEON");
  const auto view = object("More Balls View").getComponent<engine::RectTransform>()->screenRect();
  auto inView = [&] {
    const auto r = last->watchVideo->screenRect();
    return r && r->y >= view->y && r->y + r->w <= view->y + view->w;
  };
  ASSERT_FALSE(inView());
  drag({240, 120}, {240, 360}, 0.4f);  // a finger pushes the list up
  ASSERT_TRUE(runUntil([&] { return !object("More Balls View").getComponent<engine::ScrollRect>()->settling(); }));
  ASSERT_TRUE(inView());
  const auto r = *last->watchVideo->screenRect();
  const glm::vec2 centre{r.x + r.z / 2, r.y + r.w / 2};
  pointer(engine::InputEvent::Kind::PointerDown, centre);
  frame();
  pointer(engine::InputEvent::Kind::PointerUp, centre);
  frame();
  EXPECT_EQ(stored("Owned6"), 1);  // FREE
  EXPECT_EQ(linesStarting("Video Watch"), 1);
}

TEST_F(BallListPicker, CoinsTurnIntoGoldThatBuysABall) {
  world->prefs().setInt("coin", 2500);
  open(0, 0);
  auto& exchange = *object("Gold Exchange").getComponent<engine::Button>();
  tapButton("Gold Exchange");
  tapButton("Gold Exchange");
  EXPECT_EQ(stored("TotalGold"), 200);
  EXPECT_EQ(stored("coin"), 500);
  EXPECT_FALSE(exchange.interactable);  // 1000 coins are no longer there
  game::GoldExchange* gold = object("Gold Exchange").getComponent<game::GoldExchange>();
  gold->Exchange();  // pressed anyway: nothing changes
  EXPECT_EQ(stored("TotalGold"), 200);
  EXPECT_EQ(stored("coin"), 500);
  frame();
  EXPECT_EQ(object("Gold Amount").getComponent<engine::Text>()->text, "200");
  tap(row(1).scorebutton);  // GOLD, 150
  EXPECT_EQ(stored("Owned1"), 1);
  EXPECT_EQ(stored("TotalGold"), 50);

  world->prefs().setInt("TotalGold", 2147483600);  // the balance stops at the largest number
  world->prefs().setInt("coin", 1000);
  frame();
  EXPECT_TRUE(exchange.interactable) << "exactly 1000 coins are enough";
  tapButton("Gold Exchange");
  EXPECT_EQ(stored("TotalGold"), 2147483647);
  EXPECT_EQ(stored("coin"), 0);
}

}  // namespace
