// The opponent in the race levels, with real physics: its target hits score, each ball orders
// the next one after a target (or net) contact, a ball that touches nothing stops the opponent,
// one ball scores once however many targets it hits, both sides reaching 19 in one frame, and
// the race's end around 18 and 19 points.
#include <ostream>
#include <string>

#include "core/PrefKeys.h"
#include "match_flow/CountDown.h"
#include "match_flow/Pause.h"
#include "match_flow/opponent_fixture.h"
#include "platform/core/Time.h"

namespace opponent_testing {
namespace {

// "Level 1": the count-down orders the first ball; it hits the target (1 point, stored), and 3 s
// after the hit the next ball starts from the race spot; that one flies through where the hidden
// target was into the net behind it, which orders a third ball without a point.
TEST_F(OpponentScene, RaceSetEachBallOrdersTheNextAfterATargetHit) {
  load("Level 1");
  aimAt("Target");
  ASSERT_TRUE(runUntil([&] { return game::CountDown::instance->iscountStart; }, 6.0f));
  frame();
  ASSERT_EQ(balls().size(), 1u);
  EXPECT_EQ(lines("Level1"), 1);        // ordered by the count-down
  EXPECT_FALSE(lines("InstanceBall"));  // the race spot, not ballpos
  ASSERT_TRUE(runUntil([&] { return launcher().count_text == 1; }, 3.0f));
  EXPECT_FALSE(world->find("Target"));
  EXPECT_EQ(prefs().getInt(game::keys::kWinOtherText), 1);
  EXPECT_EQ(lines("countext 1"), 1);
  EXPECT_EQ(launcher().otherplayertext->text, "1");
  const float hit = now();
  ASSERT_TRUE(runUntil([&] { return balls().size() == 2; }, 3.5f));
  EXPECT_NEAR(now() - hit, 3.0f, 0.1f);
  ASSERT_TRUE(runUntil([&] { return balls().size() == 3; }, 6.0f));
  EXPECT_EQ(launcher().count_text, 1);
  EXPECT_EQ(launcher().ball->gameObject().getComponent<game::ColliderTarget>(), game::ColliderTarget::instance.get());
}

// A moving target is worth 4; its holder is hidden.
TEST_F(OpponentScene, AMovingTargetHitAddsFour) {
  load("Level 1");
  aimAt("Move");
  ASSERT_TRUE(runUntil([&] { return launcher().count_text != 0; }, 9.0f));
  EXPECT_EQ(launcher().count_text, 4);
  EXPECT_EQ(prefs().getInt(game::keys::kWinOtherText), 4);
  EXPECT_FALSE(world->find("Mover"));
  EXPECT_TRUE(lines("Move False"));
}

// "Level 4" (race set, no race): a ball that touches nothing arms no respawn, so the opponent
// kicks no more balls.
TEST_F(OpponentScene, ABallThatTouchesNothingStopsTheOpponent) {
  play("Level 4");
  aimAt("Nowhere");
  launcher().instanceBall();
  simulate(15.0f);
  EXPECT_EQ(balls().size(), 1u);
  EXPECT_FALSE(game::ColliderTarget::instance->respawnPending());
  EXPECT_EQ(launcher().count_text, 0);
}

// Before the count-down has ended a target hit waits: the launcher counts it on the first
// physics step of play.
TEST_F(OpponentScene, ATargetHitBeforePlayStartsCountsOnlyOncePlayHasStarted) {
  load("Level 4");
  aimAt("Target");
  launcher().instanceBall();
  ASSERT_TRUE(runUntil([&] { return !world->find("Target"); }, 3.0f));
  simulate(1.0f);
  ASSERT_FALSE(game::CountDown::instance->iscountStart);
  EXPECT_EQ(launcher().count_text, 0);
  EXPECT_TRUE(game::ColliderTarget::instance->isothertarget);
  ASSERT_TRUE(runUntil([&] { return game::CountDown::instance->iscountStart; }, 3.0f));
  simulate(0.1f);
  EXPECT_EQ(launcher().count_text, 1);
}

// One ball touching two targets scores once; both targets are hidden and both get shards.
TEST_F(OpponentScene, TwoTargetsHitByOneBallCountOnce) {
  play("Level 4");
  aimAt("Nowhere");
  launcher().instanceBall();
  engine::GameObject& second = world->createObject("Target2");
  second.setTag("target");
  touch(*game::ColliderTarget::instance, *world->find("Target"));
  touch(*game::ColliderTarget::instance, second);
  simulate(0.5f);
  EXPECT_EQ(launcher().count_text, 1);
  EXPECT_EQ(lines("otherscore False"), 1);
  EXPECT_FALSE(world->find("Target"));
  EXPECT_FALSE(second.activeSelf());
  int shards = 0;
  for (const auto& o : world->objects()) shards += o->name() == "Shards(Clone)" && o->activeSelf();
  EXPECT_EQ(shards, 2);
  simulate(2.0f);  // the shards go 2 s after they were made
  shards = 0;
  for (const auto& o : world->objects()) shards += o->name() == "Shards(Clone)";
  EXPECT_EQ(shards, 0);
}

// Both sides at 19 with equal points in the same frame: the kick controller's win rule fires
// first (the player is not behind) and the opponent's rule still asks for the offer.
TEST_F(OpponentScene, BothReachingNineteenInOneFrameWinAndAskForTheOffer) {
  play("Level 1");
  aimAt("Nowhere");
  kicker().targetcount = 19;
  launcher().count_text = 19;
  frame();
  EXPECT_TRUE(kicker().iswin);
  EXPECT_TRUE(kicker().offerRequested());
  EXPECT_EQ(lines("ballLauncher 19"), 1);
  EXPECT_TRUE(game::Pause::instance->isvideo);
  simulate(1.1f);  // the win window runs (time stops, 400 coins) as well as the offer
  EXPECT_EQ(world->time().timeScale(), 0.0f);
  EXPECT_EQ(prefs().getInt(game::keys::kCoin), 400);
}

struct RaceEnd {
  const char* name;
  int player, opponent;  // the kick controller's targetcount and the launcher's count_text
  bool win, offer;
};

void PrintTo(const RaceEnd& r, std::ostream* os) { *os << r.name; }

class RaceEndRule : public OpponentScene, public ::testing::WithParamInterface<RaceEnd> {};

// The race is to 19, in either order: 18 wins nothing for either side, the side at 19 or more
// that is not behind decides. A win opens its window (time stops, 400 coins) 1 s later.
TEST_P(RaceEndRule, FirstToNineteenDecides) {
  const RaceEnd& r = GetParam();
  play("Level 1");
  aimAt("Nowhere");
  kicker().targetcount = r.player;
  launcher().count_text = r.opponent;
  frame();
  EXPECT_EQ(kicker().iswin, r.win);
  EXPECT_EQ(kicker().offerRequested(), r.offer);
  EXPECT_EQ(game::Pause::instance->isvideo, r.offer);
  simulate(0.95f);
  EXPECT_EQ(world->time().timeScale(), 1.0f) << "nothing stops the game within the first second";
  EXPECT_EQ(prefs().getInt(game::keys::kCoin), 0);
  simulate(0.1f);
  EXPECT_EQ(prefs().getInt(game::keys::kCoin), r.win ? 400 : 0);
  EXPECT_EQ(world->time().timeScale(), r.win || r.offer ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Points, RaceEndRule,
                         ::testing::Values(RaceEnd{"player_18_opponent_17", 18, 17, false, false},
                                           RaceEnd{"player_17_opponent_18", 17, 18, false, false},
                                           RaceEnd{"player_18_opponent_0", 18, 0, false, false},
                                           RaceEnd{"player_0_opponent_18", 0, 18, false, false},
                                           RaceEnd{"player_19_opponent_18", 19, 18, true, false},
                                           RaceEnd{"player_18_opponent_19", 18, 19, false, true},
                                           RaceEnd{"player_20_opponent_19", 20, 19, true, false},
                                           RaceEnd{"player_19_opponent_20", 19, 20, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace opponent_testing
