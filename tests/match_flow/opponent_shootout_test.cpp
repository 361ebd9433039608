// The opponent's turn in a shoot-out level ("Level 2"), with real physics: what its ball's
// first contact does to the opponent's lights and counts, the hand-back of the turn, the net
// sensor's 2 s lock, a light index outside the lights, and the series result.
#include <ostream>
#include <string>

#include "match_flow/CountDown.h"
#include "match_flow/Pause.h"
#include "match_flow/opponent_fixture.h"
#include "platform/core/Time.h"
#include "platform/graphics/MeshRenderer.h"

namespace opponent_testing {
namespace {

const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1};

struct Attempt {
  const char* name;
  const char* aim;
  int state;  // the opponent's light after the attempt
  glm::vec4 colour;
  int goals, misses;  // the opponent's counts after it
  int score;          // the launcher's count_text after it
  const char* line;   // a log line the outcome writes
};

class OpponentAttempt : public OpponentScene, public ::testing::WithParamInterface<Attempt> {};

// The opponent's turn from the ball reset's switch: the ball is ordered 4.5 s later, kicked
// 0.8 s after that through the attempt sensor, and its first deciding contact lights light 0 and
// hands the turn back 2.5 s later, leaving the ball hidden and without collider.
TEST_P(OpponentAttempt, LightsTheAttemptAndHandsTheTurnBack) {
  const Attempt& a = GetParam();
  play("Level 2");
  aimAt(a.aim);
  cams().toOpponentTurn();
  ASSERT_TRUE(runUntil([&] { return !balls().empty(); }, 6.0f));
  EXPECT_EQ(balls().size(), 1u);
  EXPECT_TRUE(lines("InstanceBall"));
  game::ColliderTarget& ball = *game::ColliderTarget::instance;
  ASSERT_TRUE(runUntil([&] { return lightState(0) != 0; }, 4.0f)) << a.name;
  const float decided = now();
  EXPECT_EQ(attempt(), 0);
  EXPECT_EQ(lightState(0), a.state);
  EXPECT_EQ(lightColour(0), a.colour);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(lightColour(i), kWhite) << "light " << i;
  EXPECT_TRUE(cams().is_cam2);
  ASSERT_TRUE(runUntil([&] { return cams().is_cam1; }, 3.0f));
  EXPECT_NEAR(now() - decided, 2.5f, 0.05f);
  EXPECT_FALSE(ball.getComponent<engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(ball.getComponent<engine::SphereCollider>()->enabled());
  simulate(1.0f);
  EXPECT_EQ(net().other_greencounter, a.goals);
  EXPECT_EQ(game::RedCollision::other_redcounter, a.misses);
  EXPECT_EQ(launcher().count_text, a.score);
  EXPECT_EQ(lines(a.line), 1) << a.line;
  EXPECT_EQ(balls().size(), 1u);  // no respawn outside the race set
}

INSTANTIATE_TEST_SUITE_P(Outcomes, OpponentAttempt,
                         ::testing::Values(Attempt{"goal", "Net", 2, kGreen, 1, 0, 1, "othrgreen 1"},
                                           Attempt{"save", "Keeper", 1, kRed, 0, 0, 0, "PLayerSave"},
                                           Attempt{"post", "Pole", 1, kRed, 0, 0, 0, "otherGoal 0"},
                                           Attempt{"miss", "Miss", 1, kRed, 0, 1, 0, "RedCollision1"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The net sensor counts one goal per 2 s, and none within 2 s of a counted miss.
TEST_F(OpponentScene, NetContactsWithinTwoSecondsCountOnce) {
  play("Level 2");
  engine::GameObject& ballObject = world->createObject("Stray");
  ballObject.setTag("ball");
  engine::Collision c;
  c.gameObject = &ballObject;
  net().onCollisionEnter(c);
  simulate(1.0f);
  net().onCollisionEnter(c);
  simulate(0.9f);
  net().onCollisionEnter(c);
  EXPECT_EQ(net().other_greencounter, 1);
  simulate(0.2f);
  net().onCollisionEnter(c);
  EXPECT_EQ(net().other_greencounter, 2);
  simulate(2.1f);
  game::RedCollision::isred = true;
  net().onCollisionEnter(c);
  EXPECT_EQ(net().other_greencounter, 2);
  EXPECT_EQ(lines("othrgreen 1") + lines("othrgreen 2"), 2);
}

// Once the net has decided a ball, its later contact with the keeper changes nothing.
TEST_F(OpponentScene, TheFirstDecidingContactWins) {
  play("Level 2");
  cams().toOpponentTurn();
  ASSERT_TRUE(runUntil([&] { return !balls().empty(); }, 6.0f));
  simulate(1.5f);  // kicked and out of the attempt sensor
  ASSERT_EQ(attempt(), 0);
  game::ColliderTarget& ball = *game::ColliderTarget::instance;
  touch(ball, *world->find("Net"));
  touch(ball, *world->find("Keeper"));
  touch(ball, *world->find("Pole"));
  EXPECT_EQ(lightState(0), 2);
  EXPECT_FALSE(lines("PLayerSave"));
  EXPECT_TRUE(ball.touchedNet());
  EXPECT_FALSE(ball.touchedKeeper());
}

// A contact while the light index names no light (no attempt counted yet): the light step is
// skipped with a warning, the rest of the save runs.
TEST_F(OpponentScene, ALightIndexOutsideTheLightsSkipsOnlyTheLightStep) {
  play("Level 2");
  cams().toOpponentTurn();
  frame();
  launcher().instanceBall();
  ASSERT_EQ(attempt(), -1);
  touch(*game::ColliderTarget::instance, *world->find("Keeper"));
  EXPECT_TRUE(log.diagnosticContains("the opponent's light -1 is outside its 5 lights"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lightState(i), 0);
  EXPECT_TRUE(lines("PLayerSave"));
  EXPECT_TRUE(runUntil([&] { return cams().is_cam1; }, 2.6f));
}

// The miss sensor after the newest ball is gone: the miss counts and lights red, the turn
// hand-back is skipped with a warning.
TEST_F(OpponentScene, AMissAfterTheNewestBallIsGoneSkipsTheHandBack) {
  play("Level 2");
  game::othergoalcounter::instance->other_goalcounter = 0;
  engine::GameObject& stray = world->createObject("Stray");
  stray.setTag("ball");
  ASSERT_EQ(game::ColliderTarget::instance.get(), nullptr);
  engine::Collision c;
  c.gameObject = &stray;
  world->find("MissWall")->getComponent<game::RedCollision>()->onCollisionEnter(c);
  simulate(0.4f);
  EXPECT_EQ(game::RedCollision::other_redcounter, 1);
  EXPECT_EQ(lightState(0), 1);
  EXPECT_TRUE(log.diagnosticContains("newest ball is gone"));
}

// One ball that touches two miss surfaces (0.5 s apart) counts one miss and hands the turn
// back once: the opponent's turn that follows the hand-back is not ended by the second touch.
TEST_F(OpponentScene, OneBallCountsOneMissHoweverManyMissSurfacesItTouches) {
  play("Level 2");
  aimAt("Nowhere");
  cams().toOpponentTurn();
  ASSERT_TRUE(runUntil([&] { return !balls().empty(); }, 6.0f));
  simulate(1.5f);  // kicked and out of the attempt sensor
  engine::GameObject& second = world->createObject("MissWall2");
  auto& secondSensor = second.addComponent<game::RedCollision>();
  engine::Collision c;
  c.gameObject = &game::ColliderTarget::instance->gameObject();
  world->find("MissWall")->getComponent<game::RedCollision>()->onCollisionEnter(c);
  simulate(0.5f);
  secondSensor.onCollisionEnter(c);
  simulate(0.5f);
  EXPECT_EQ(game::RedCollision::other_redcounter, 1);
  EXPECT_EQ(lines("RedCollision1"), 1);
  EXPECT_EQ(lines("RedCollision2"), 0);
  ASSERT_TRUE(runUntil([&] { return cams().is_cam1; }, 2.0f));
  cams().toOpponentTurn();
  simulate(1.0f);
  EXPECT_TRUE(cams().is_cam2) << "a second hand-back ended the next opponent's turn";
}

// --- the series result ---

struct Series {
  const char* name;
  int goals, misses;            // the player's
  int otherGoals, otherMisses;  // the opponent's
  bool alreadyWon;
  enum Result { Win, Offer, NewSeries, Nothing } result;
};

class SeriesResult : public OpponentScene, public ::testing::WithParamInterface<Series> {};

// After the opponent's fifth attempt the check compares both sides: more player goals win (and
// 400 coins), fewer opponent misses offer the continue-by-video, equal goals or misses start a
// new series with every light white and both attempt indices at -1.
TEST_P(SeriesResult, DecidesAfterTheFifthAttempt) {
  const Series& s = GetParam();
  prefs().setInt("coin", 100);
  play("Level 2");
  game::throwManager& k = kicker();
  for (int i = 0; i < 5; ++i) {
    k.colorimage[static_cast<size_t>(i)].color_int = i < s.goals ? 2 : 1;
    launcher().other_colorimage[static_cast<size_t>(i)].other_color_int = i < s.otherGoals ? 2 : 1;
  }
  launcher().Other_GoalIndicate();
  k.goalcounter = 4;
  k.greencounter = s.goals;
  k.redcounter = s.misses;
  k.iswin = s.alreadyWon;
  net().other_greencounter = s.otherGoals;
  game::RedCollision::other_redcounter = s.otherMisses;
  simulate(5.0f);
  EXPECT_FALSE(lines("redThrow " + std::to_string(s.misses))) << "no check before the fifth attempt";
  game::othergoalcounter::instance->other_goalcounter = 4;
  simulate(5.7f);
  EXPECT_TRUE(lines("redThrow " + std::to_string(s.misses)));
  switch (s.result) {
    case Series::Win:
      EXPECT_TRUE(k.iswin);
      EXPECT_EQ(lines("WinWindow"), 1);
      EXPECT_EQ(world->time().timeScale(), 0.0f);
      EXPECT_EQ(prefs().getInt("coin"), 500);
      EXPECT_EQ(lines("coinBallLauncher 400"), 1);
      EXPECT_FALSE(world->find("Net"));
      break;
    case Series::Offer:
      EXPECT_TRUE(k.islost);
      EXPECT_FALSE(lines("WinWindow"));
      EXPECT_FALSE(k.offerRequested());            // the launcher's offer, not the kick controller's
      EXPECT_EQ(world->time().timeScale(), 0.0f);  // the offer stops play 1 s after it starts
      break;
    case Series::NewSeries:
      EXPECT_TRUE(lines("EqualsTo "));
      EXPECT_EQ(world->time().timeScale(), 1.0f);
      EXPECT_EQ(attempt(), -1);
      EXPECT_EQ(k.goalcounter, -1);
      EXPECT_EQ(k.greencounter + k.redcounter + net().other_greencounter + game::RedCollision::other_redcounter, 0);
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lightState(i), 0);
        EXPECT_EQ(lightColour(i), kWhite);
        EXPECT_EQ(k.colorimage[static_cast<size_t>(i)].color_int, 0);
        EXPECT_EQ(k.colorimage[static_cast<size_t>(i)].indic_image->color, kWhite);
      }
      EXPECT_EQ(lines("othercolorimage") % 5, 0);
      break;
    case Series::Nothing: EXPECT_FALSE(lines("WinWindow") || lines("EqualsTo ") || k.islost); break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Results, SeriesResult,
    ::testing::Values(Series{"more_goals_win", 3, 2, 2, 3, false, Series::Win},
                      Series{"equal_goals_fewer_opponent_misses_offer", 2, 3, 2, 2, false, Series::Offer},
                      Series{"equal_goals_no_fewer_opponent_misses_new_series", 2, 3, 2, 3, false, Series::NewSeries},
                      Series{"equal_goals_more_opponent_misses_new_series", 2, 2, 2, 3, false, Series::NewSeries},
                      Series{"won_already_goes_on_to_the_misses", 3, 2, 1, 1, true, Series::Offer},
                      Series{"fewer_goals_more_misses_nothing", 1, 1, 3, 2, false, Series::Nothing}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace opponent_testing

namespace opponent_testing {
namespace {

struct Decisive {
  const char* name;
  int targets, opponent;  // the kick controller's targetcount and the launcher's count_text
  enum Outcome { Win, Offer, Nothing } outcome;
};

void PrintTo(const Decisive& d, std::ostream* os) { *os << d.name; }

class DecisivePhase : public OpponentScene, public ::testing::WithParamInterface<Decisive> {};

// An armed decisive phase acts once, on the first physics step with an attempt index above 0:
// the side ahead with a count above 3 decides (the player's win window, or the offer) and the
// goal is hidden; with neither count above 3 nothing happens and the goal stays.
TEST_P(DecisivePhase, DecidesOnceByTheCounts) {
  const Decisive& d = GetParam();
  play("Level 2");
  launcher().isdecissive = true;
  kicker().targetcount = d.targets;
  launcher().count_text = d.opponent;
  simulate(0.5f);
  EXPECT_TRUE(launcher().isdecissive) << "waits for an attempt index above 0";
  game::othergoalcounter::instance->other_goalcounter = 4;
  simulate(0.05f);  // the next physics steps
  EXPECT_FALSE(launcher().isdecissive);
  EXPECT_EQ(world->find("Net") == nullptr, d.outcome != Decisive::Nothing);
  EXPECT_EQ(lines("Decissive"), d.outcome == Decisive::Win ? 1 : 0);
  EXPECT_EQ(lines("else_desissive False"), d.outcome == Decisive::Offer ? 1 : 0);
  simulate(1.1f);
  EXPECT_EQ(world->time().timeScale(), d.outcome == Decisive::Nothing ? 1.0f : 0.0f);
  EXPECT_EQ(prefs().getInt("coin"), d.outcome == Decisive::Win ? 400 : 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, DecisivePhase,
                         ::testing::Values(Decisive{"player_ahead_wins", 5, 2, Decisive::Win},
                                           Decisive{"opponent_ahead_offer", 2, 5, Decisive::Offer},
                                           Decisive{"player_4_to_3_wins", 4, 3, Decisive::Win},
                                           Decisive{"opponent_4_to_3_offer", 3, 4, Decisive::Offer},
                                           Decisive{"player_3_to_2_nothing", 3, 2, Decisive::Nothing},
                                           Decisive{"opponent_3_to_2_nothing", 2, 3, Decisive::Nothing},
                                           Decisive{"three_all_nothing", 3, 3, Decisive::Nothing},
                                           Decisive{"four_all_nothing", 4, 4, Decisive::Nothing}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace opponent_testing
