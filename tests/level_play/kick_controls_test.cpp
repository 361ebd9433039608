// The kick itself: which releases kick, how strong a drag kick is, where a target kick lands
// and what it scores, and that only drag kicks move the score light on. Scenes of
// tests/data/levels/kick, real physics, pointer input at 60 frames a second.
#include <ostream>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::KickScene;

// --- releases that kick nothing ---

struct NoKickCase {
  const char* name;
  bool waitForGo;  // play has started when the drag is made
  enum Where { FromBallUpwards, FromBallToPauseButton, FromGroundBesideBall } where;
};

void PrintTo(const NoKickCase& c, std::ostream* os) { *os << c.name; }

class ReleaseThatKicksNothing : public KickScene, public ::testing::WithParamInterface<NoKickCase> {};

TEST_P(ReleaseThatKicksNothing, LeavesTheBallWhereItIs) {
  const NoKickCase& c = GetParam();
  if (c.waitForGo) {
    play("Practise");
  } else {
    load("Practise");
    simulate(1.0f);  // the count-down shows "3"
  }
  const glm::vec3 start = ballPosition();
  const glm::vec2 ball = ballOnScreen();
  switch (c.where) {
    case NoKickCase::FromBallUpwards: drag(ball, ball + glm::vec2(0.0f, kOrdinaryDragPixels), kOrdinaryDragSeconds); break;
    case NoKickCase::FromBallToPauseButton: {
      auto* button = world->find("Canvas/Controls/PauseButton")->getComponent<engine::Button>();
      const glm::vec4 r = *button->screenRect();
      drag(ball, {r.x + r.z / 2, r.y + r.w / 2}, kOrdinaryDragSeconds);
      break;
    }
    case NoKickCase::FromGroundBesideBall:
      drag(ball + glm::vec2(150.0f, -60.0f), ball + glm::vec2(0.0f, kOrdinaryDragPixels), kOrdinaryDragSeconds);
      break;
  }
  simulate(3.0f);

  EXPECT_EQ(lines("ExceptTarget False"), 0);
  EXPECT_EQ(lines("Invoke"), 0);
  EXPECT_FALSE(kicker().istouchdown);
  EXPECT_EQ(kicker().goalcounter, -1);
  EXPECT_LT(glm::length(ballPosition() - start), 1e-3f);
  EXPECT_LT(glm::length(ballBody().velocity()), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Kick, ReleaseThatKicksNothing,
                         ::testing::Values(NoKickCase{"BeforeGo", false, NoKickCase::FromBallUpwards},
                                           NoKickCase{"OverAButton", true, NoKickCase::FromBallToPauseButton},
                                           NoKickCase{"DragNotBegunOnTheBall", true, NoKickCase::FromGroundBesideBall}),
                         [](const auto& p) { return std::string(p.param.name); });

// The drag of the "before Go" case above, made after "Go": it kicks, and the ordinary drag
// reaches the goal 22 m away (a miss into the net in "Practise").
TEST_F(KickScene, AnOrdinaryDragAfterGoReachesTheGoal) {
  play("Practise");
  ordinaryKick();
  simulate(4.0f);
  EXPECT_EQ(lines("ExceptTarget False"), 1);
  EXPECT_EQ(lines("Level6"), 1);  // the net-miss outcome of "Practise"
  EXPECT_EQ(kicker().goalcounter, 0);
  // 1.5 s after the net the ball is back on its spot, frozen.
  simulate(1.0f);
  EXPECT_LT(glm::length(ballPosition() - kicker().InitialPos), 1e-3f);
  EXPECT_EQ(ballBody().constraints, engine::physics::FreezeAll);
}

// --- the strength of a drag kick ---

TEST_F(KickScene, ASlowDragKicksWeakerThanAFastOneOfTheSameLength) {
  play("Practise");
  dragFromBall({0.0f, kOrdinaryDragPixels}, 0.1f);
  const float fast = speedAfterKick();

  restart();
  play("Practise");
  dragFromBall({0.0f, kOrdinaryDragPixels}, 1.5f);
  const float slow = speedAfterKick();

  // The elapsed time includes the 1.4 s wait: about 1.5 s against 2.9 s.
  EXPECT_GT(fast, 5.0f);
  EXPECT_LT(slow, 0.7f * fast);
  EXPECT_GT(slow, 0.4f * fast);
}

TEST_F(KickScene, Level3KicksWithFourFifthsOfTheStrengthOfLevel4) {
  play("Level 3");
  ordinaryKick();
  const float level3 = speedAfterKick();

  restart();
  play("Level 4");
  ordinaryKick();
  const float level4 = speedAfterKick();

  EXPECT_NEAR(level3 / level4, 100.0f / 125.0f, 0.02f);
}

// --- the target kick ---

struct TargetCase {
  const char* name;
  bool magicBall;  // the magic ball is armed before the kick
  int points;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class TargetKick : public KickScene, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetKick, InPractiseLandsOnTheTargetAndScores) {
  play("Practise");
  kicker().isamount_1 = GetParam().magicBall;
  const glm::vec3 targetAt = world->find("Target")->transform().position();
  drag(ballOnScreen(), screenOf(targetAt), 0.3f);
  simulate(1.0f);
  EXPECT_TRUE(kicker().isdelaykick);
  EXPECT_EQ(lines("Invoke"), 0);  // the check comes 1.2 s after the release
  simulate(3.0f);

  // The check found the target still under the pointer and launched at its world position.
  const int check = log.indexOf("Invoke");
  ASSERT_GE(check, 0);
  EXPECT_EQ(log.indexOf("delyInvoke True", check), check + 1);
  EXPECT_EQ(log.indexOf("Practise", check), check + 2);
  EXPECT_EQ(log.indexOf(engine::concat("J ", targetAt), check), check + 3);
  EXPECT_EQ(lines("ExceptTarget False"), 0);
  // The ball hit it: points, the stored score, the target hidden, the crowd cheering.
  EXPECT_EQ(kicker().targetcount, GetParam().points);
  EXPECT_EQ(kicker().targetshowcount, GetParam().points);
  EXPECT_EQ(prefs().getInt("winText"), GetParam().points);
  EXPECT_FALSE(world->findAny("Target")->activeSelf());
  EXPECT_EQ(world->find("Canvas/Points")->getComponent<engine::Text>()->text, std::to_string(GetParam().points));
  EXPECT_TRUE(world->find("Stage/Fan")->getComponent<engine::Animator>()->isInState("human1anim"));
  EXPECT_FALSE(kicker().isamount_1);
  EXPECT_EQ(kicker().iscontent_power, GetParam().magicBall);
  // A target kick does not move the score light on.
  EXPECT_EQ(kicker().goalcounter, -1);
}

INSTANTIATE_TEST_SUITE_P(Kick, TargetKick, ::testing::Values(TargetCase{"PlainBall", false, 1}, TargetCase{"MagicBall", true, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(KickScene, ATargetKickWhosePointerMovedAwayLaunchesNothing) {
  play("Practise");
  const glm::vec3 start = ballPosition();
  const glm::vec2 target = screenOf("Target");
  drag(ballOnScreen(), target, 0.3f);
  simulate(0.5f);
  pointer(engine::InputEvent::Kind::PointerMove, target + glm::vec2(0.0f, -150.0f));  // onto the grass
  simulate(3.0f);

  EXPECT_EQ(lines("Invoke"), 1);
  EXPECT_EQ(lines("delyInvoke True"), 0);
  EXPECT_EQ(kicker().targetcount, 0);
  EXPECT_TRUE(kicker().isdelaykick);  // until the next ball reset
  EXPECT_FALSE(kicker().isexcept_target);
  EXPECT_LT(glm::length(ballPosition() - start), 1e-3f);
  EXPECT_TRUE(world->find("Target") != nullptr);
}

TEST_F(KickScene, ADragKickMovesTheScoreLightOnByOne) {
  play("Practise");
  EXPECT_EQ(kicker().goalcounter, -1);
  ordinaryKick();
  simulate(1.0f);
  EXPECT_EQ(kicker().goalcounter, -1);  // the force comes 1.4 s after the release
  simulate(0.5f);
  EXPECT_EQ(kicker().goalcounter, 0);
}

}  // namespace
