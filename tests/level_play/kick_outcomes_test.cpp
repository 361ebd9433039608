// Shot outcomes with real kicks: the out zone, the keeper's save, goals, the score lights and
// their reset after five shots. Scenes of tests/data/levels/kick: the goal line is 22 m from the
// ball; in the keeper scenes the keeper's hands ("catch") cover the middle of the goal.
#include <ostream>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::KickScene;

constexpr float kHighDragPixels = 400.0f;  // over the bar, into the out zone above the goal
constexpr float kToTheLeft = -60.0f;       // an ordinary drag ending this far left: past the keeper
constexpr float kToTheRight = 60.0f;
constexpr float kShotSeconds = 5.0f;  // release, force, flight, outcome and ball reset

const glm::vec4 kRedColour{1, 0, 0, 1}, kGreenColour{0, 1, 0, 1}, kWhiteColour{1, 1, 1, 1};

class Outcomes : public KickScene {
 protected:
  game::Indicator& light(int i) { return kicker().colorimage.at(static_cast<size_t>(i)); }
  glm::vec4 colourOf(int i) { return light(i).indic_image->color; }
  std::vector<int> lightStates() {
    std::vector<int> out;
    for (const auto& l : kicker().colorimage) out.push_back(l.color_int);
    return out;
  }
  const std::string& banner() { return world->find("Stage/Banners")->getComponent<engine::Animator>()->currentState(); }
  // Runs frames until `done` holds (at most `seconds`).
  template <class F>
  bool until(F done, float seconds = 5.0f) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
};

// --- the out zone ---

struct OutCase {
  const char* scene;
  bool lightTurnsRed;  // a keeper level: the shot's light turns red and "winText" is stored
};

void PrintTo(const OutCase& c, std::ostream* os) { *os << c.scene; }

class ShotIntoTheOutZone : public Outcomes, public ::testing::WithParamInterface<OutCase> {};

TEST_P(ShotIntoTheOutZone, CountsAnOut) {
  const OutCase& c = GetParam();
  play(c.scene);
  prefs().setInt("winText", 7);
  dragFromBall({0.0f, kHighDragPixels});
  ASSERT_TRUE(until([&] { return kicker().isout; }));

  EXPECT_EQ(lines("backcol"), 1);
  EXPECT_EQ(kicker().outcounter, 1);
  EXPECT_EQ(lines("outCounter 1"), 1);
  EXPECT_EQ(banner(), "isout");
  if (c.lightTurnsRed) {
    EXPECT_EQ(light(0).color_int, 1);
    EXPECT_EQ(colourOf(0), kRedColour);
    EXPECT_EQ(kicker().redcounter, 1);
    EXPECT_EQ(lines("redcounter 1"), 1);
    EXPECT_EQ(prefs().getInt("winText"), 0);
  } else {
    EXPECT_EQ(light(0).color_int, 0);
    EXPECT_EQ(colourOf(0), kWhiteColour);
    EXPECT_EQ(kicker().redcounter, 0);
    EXPECT_EQ(prefs().getInt("winText"), 7);
  }
  // The banner closes 1.5 s later and the ball is back, its flags cleared.
  simulate(1.6f);
  EXPECT_EQ(banner(), "isoutclose");
  EXPECT_FALSE(kicker().isout);
  EXPECT_LT(glm::length(ballPosition() - kicker().InitialPos), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ShotIntoTheOutZone, ::testing::Values(OutCase{"Level 10", true}, OutCase{"Level 5", false}),
                         [](const auto& p) { return std::string(p.param.scene).replace(5, 1, ""); });

// A shot that went out is not a goal as well: the ball of a shot out over the bar that then
// reaches the net, before its ball reset, scores nothing, so the shot never counts red and green.
TEST_F(Outcomes, AShotAlreadyOutIsNotAGoalWhenItReachesTheNetAfterwards) {
  play("Level 10");
  dragFromBall({0.0f, kHighDragPixels});
  ASSERT_TRUE(until([&] { return kicker().isout; }));
  ASSERT_EQ(kicker().redcounter, 1);
  // Still within the shot (its reset is 1.5 s away): the ball drops into the goal beside the
  // keeper and on into the back of the net.
  kicker().transform().setPosition({2.5f, 1.0f, 22.6f});
  ballBody().setVelocity({0.0f, 0.0f, 8.0f});
  simulate(0.5f);
  ASSERT_GT(ballPosition().z, 23.0f) << "the ball went into the goal";
  ASSERT_LT(ballBody().velocity().z, 4.0f) << "the back of the net stopped it";

  EXPECT_EQ(lines("outcounter 1"), 0) << "the keeper saved it";
  EXPECT_EQ(lines("GOAL"), 0);
  EXPECT_FALSE(kicker().isGoal);
  EXPECT_EQ(kicker().greencounter, 0);
  EXPECT_EQ(kicker().targetcount, 0);
  EXPECT_EQ(kicker().redcounter, 1);
  EXPECT_EQ(light(0).color_int, 1);
}

// --- the keeper ---

TEST_F(Outcomes, SavesInLevel6CountForTheKeeperTurnTheLightRedAndShowTheirMarks) {
  play("Level 6");
  ordinaryKick();  // straight at the keeper's hands
  ASSERT_TRUE(until([&] { return kicker().level6_counter > 0; }));

  EXPECT_EQ(kicker().level6_counter, 1);
  EXPECT_EQ(lines("outcounter 1"), 1);
  EXPECT_EQ(lines("Save 1"), 1);
  EXPECT_EQ(kicker().redcounter, 1);
  EXPECT_EQ(light(0).color_int, 1);
  EXPECT_EQ(colourOf(0), kRedColour);  // painted because of the save, though redindic is clear
  EXPECT_FALSE(kicker().redindic);
  EXPECT_EQ(kicker().targetcount, 0);
  EXPECT_EQ(banner(), "isSave");
  frame();
  EXPECT_TRUE(world->find("Canvas/Save1") != nullptr);  // the first save mark shows
  EXPECT_TRUE(world->find("Canvas/Save2") == nullptr);

  simulate(kShotSeconds);
  ordinaryKick();  // the second save
  ASSERT_TRUE(until([&] { return kicker().level6_counter > 1; }));
  EXPECT_EQ(lines("Save 2"), 1);
  frame();
  EXPECT_TRUE(world->find("Canvas/Save1") != nullptr);
  EXPECT_TRUE(world->find("Canvas/Save2") != nullptr) << "the second save mark shows";
  EXPECT_TRUE(world->find("Canvas/Save3") == nullptr);
}

TEST_F(Outcomes, AGoalWithTheMagicBallArmedScoresThreeAndLeavesTheMeterAsItWas) {
  play("Level 6");
  kicker().isamount_1 = true;
  kicker().FillAmount = 0.5f;
  ordinaryKick(kToTheLeft);
  ASSERT_TRUE(until([&] { return kicker().isGoal; }));

  EXPECT_EQ(lines("GOAL"), 1);
  EXPECT_EQ(kicker().targetcount, 3);
  EXPECT_EQ(prefs().getInt("winText"), 3);
  EXPECT_TRUE(kicker().isamount_1);
  EXPECT_TRUE(kicker().iscontent_power);
  EXPECT_EQ(kicker().FillAmount, 0.5f);
  EXPECT_EQ(light(0).color_int, 2);
  EXPECT_EQ(colourOf(0), kGreenColour);
  EXPECT_EQ(kicker().greencounter, 1);
  EXPECT_EQ(world->find("Stage/Fan")->getComponent<engine::Animator>()->currentState(), "human1anim");
}

// --- the score lights over a series of five shots ---

TEST_F(Outcomes, TheLightsClearAfterFiveShotsAndNotAfterFour) {
  play("Level 6");
  for (float side : {kToTheLeft, 0.0f, kToTheRight, 0.0f}) {  // goal, save, goal, save
    ordinaryKick(side);
    simulate(kShotSeconds);
  }
  EXPECT_EQ(lightStates(), (std::vector<int>{2, 1, 2, 1, 0}));
  EXPECT_EQ(kicker().greencounter, 2);
  EXPECT_EQ(kicker().redcounter, 2);
  EXPECT_EQ(kicker().goalcounter, 3);
  simulate(3.0f);  // light resets have fallen due all along: after four shots they change nothing
  EXPECT_EQ(lightStates(), (std::vector<int>{2, 1, 2, 1, 0}));
  EXPECT_EQ(colourOf(0), kGreenColour);
  EXPECT_EQ(colourOf(1), kRedColour);
  EXPECT_EQ(lines("NOtWhite"), 0);

  ordinaryKick(kToTheLeft);  // the fifth: a goal
  // Resets scheduled every frame have been falling due every frame since the scene's first
  // 1.2 s, so the series ends in the very frame in which the fifth light is marked; its lights
  // stay on show, the fifth green, for a moment.
  ASSERT_TRUE(until([&] { return lines("greencounter 3") == 1; }));
  EXPECT_EQ(lightStates(), (std::vector<int>{0, 0, 0, 0, 0}));
  const std::vector<glm::vec4> series{kGreenColour, kRedColour, kGreenColour, kRedColour, kGreenColour};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(colourOf(i), series[static_cast<size_t>(i)]) << i;
  simulate(game::throwManager::kFullSeriesShown - 0.1f);
  EXPECT_EQ(colourOf(4), kGreenColour) << "the fifth light went before the moment was over";
  simulate(0.15f);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(colourOf(i), kWhiteColour) << i;
  EXPECT_EQ(kicker().greencounter, 0);
  EXPECT_EQ(kicker().redcounter, 0);
  EXPECT_EQ(kicker().goalcounter, -1);
  EXPECT_EQ(lines("NOtWhite"), 5);
  // Points and saves stay: only the lights of the series are cleared.
  EXPECT_EQ(kicker().targetcount, 3);
  EXPECT_EQ(kicker().level6_counter, 2);
}

// A shot whose light index lies past the list: its light step is skipped (one warning), the
// rest of the outcome runs, and the light counts do not change.
TEST_F(Outcomes, ASaveWithoutALightStillCountsTheSave) {
  play("Level 6");
  kicker().goalcounter = 4;  // the drag kick moves it to 5, past the fifth light
  ordinaryKick();
  ASSERT_TRUE(until([&] { return kicker().level6_counter > 0; }));
  simulate(1.2f);

  EXPECT_EQ(kicker().goalcounter, 5);
  EXPECT_EQ(lines("outcounter 1"), 1);
  EXPECT_EQ(kicker().redcounter, 0);
  EXPECT_EQ(lines("Save 0"), 0);
  EXPECT_EQ(lightStates(), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(banner(), "isSaveclose");  // the banner opened and closed
  int warnings = 0;
  for (const auto& d : log.diagnostics()) warnings += d.find("score light index 5") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
