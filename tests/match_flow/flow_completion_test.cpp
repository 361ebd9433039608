// Level completion: what a win writes to saved progress (cleared levels, the mode's count, the
// final target count, the star rating that only rises, the mode star totals) and which rule
// wins a timer level.
#include <ostream>
#include <string>

#include "flow_fixture.h"
#include "match_flow/BallLauncher.h"

namespace {

using flow_testing::FlowScene;
using game::LoadNextLevel;

// --- the rating a win earns, by the level's group ---

struct StarCase {
  const char* scene;
  int margin;  // player's points minus the opponent's
  float fill;  // the magic-ball meter
  int greens;  // goals
  int stars;
};

void PrintTo(const StarCase& c, std::ostream* os) {
  *os << c.scene << " margin " << c.margin << " fill " << c.fill << " greens " << c.greens;
}

class Stars : public ::testing::TestWithParam<StarCase> {};

TEST_P(Stars, ByTheLevelsGroup) {
  const StarCase& c = GetParam();
  EXPECT_EQ(LoadNextLevel::earnedStars(c.scene, c.margin, c.fill, c.greens), c.stars);
}

INSTANTIATE_TEST_SUITE_P(
    LevelCompletion, Stars,
    ::testing::Values(
        // opponent levels: by the margin; level 9 counts the margin although it runs a timer
        StarCase{"Level 1", 0, 1.0f, 9, 0}, StarCase{"Level 2", 1, 0, 0, 1}, StarCase{"Level 21", 2, 0, 0, 1},
        StarCase{"Level 3", 3, 0, 0, 2}, StarCase{"Level 16", 4, 0, 0, 3}, StarCase{"Level 9", -2, 1.0f, 5, 0},
        // meter levels: by the fill, with the two-star band from 0.4 up to 0.8
        StarCase{"Level 4", 9, 0.8f, 0, 3}, StarCase{"Level 30", 0, 0.79f, 5, 2}, StarCase{"Level 7", 0, 0.4f, 0, 2},
        StarCase{"Level 13", 0, 0.39f, 0, 1}, StarCase{"Level 5", 0, -1.0f, 0, 1},
        // green-count levels: by the goals
        StarCase{"Level 6", 9, 1.0f, 5, 3}, StarCase{"Level 8", 0, 0, 4, 2}, StarCase{"Level 12", 0, 0, 3, 1},
        // no rating elsewhere
        StarCase{"Practise", 9, 1.0f, 5, 0}),
    [](const auto& p) {
      std::string n = std::string(p.param.scene) + "_" + std::to_string(p.index);
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// --- a win in a scene ---

class Completion : public FlowScene {
 protected:
  // Runs until a win window has stopped the game and shows.
  void untilWon() {
    ASSERT_TRUE(runUntil([&] { return timeScale() == 0.0f; }));
    frame();  // the animator takes the trigger in its update
    ASSERT_EQ(banner(), "iswin");
  }
  void replay() {
    const std::string scene = world->scenes().activeSceneName();
    kicker().Retry();
    frame();
    frame();
    ASSERT_EQ(world->scenes().activeSceneName(), scene);
  }
  const std::string starKey = "1" + std::to_string(kLevelIndex) + "star1";  // mode 1
};

TEST_F(Completion, AWinAdvancesProgressFromAFreshStoreAndRewardsOnce) {
  play("Level 6");
  kicker().greencounter = 4;
  kicker().redcounter = 1;
  kicker().targetcount = 4;
  untilWon();
  EXPECT_EQ(prefs().getInt("Levelcleared"), buildIndex("Level 6"));
  EXPECT_EQ(prefs().getInt("1Levelclearedcount"), 1);
  EXPECT_EQ(prefs().getInt("targetcount"), 4);
  // The five lights of the series were cleared in the frame the rule counted them, before the
  // win is recorded 0.9 s later; the rating counts the four goals of the series that won.
  EXPECT_EQ(kicker().greencounter, 0);
  EXPECT_EQ(prefs().getInt(starKey), 2);
  EXPECT_EQ(prefs().getInt("coin"), 400);
  simulate(2.0f);  // the rule still holds while the window is open: no second reward
  EXPECT_EQ(prefs().getInt("coin"), 400);

  // The mode's star total on the menu screen.
  ASSERT_TRUE(world->scenes().loadScene("LevelMode1"));
  frame();
  frame();
  EXPECT_EQ(prefs().getInt("Mode1"), 2);
  EXPECT_EQ(text("Canvas/Stars1"), "2");
  EXPECT_EQ(text("Canvas/Stars2"), "0");
}

// A race won 19 to 16: two stars; won again 19 to 17 (a replay): the two stars stay.
TEST_F(Completion, AMarginOfThreeGivesTwoStarsAndASmallerOneKeepsThem) {
  for (int opponent : {16, 17}) {
    if (opponent == 16) {
      load("Level 1");
    } else {
      replay();
    }
    game::BallLauncher::instance->count_text = opponent;
    kicker().targetcount = 19;
    untilWon();
  }
  EXPECT_EQ(lines("AllStar 3"), 1);
  EXPECT_EQ(lines("twoster 2"), 1);
  EXPECT_EQ(lines("AllStar 2"), 1);
  EXPECT_EQ(lines("onester 1"), 0);  // nothing stored on the replay
  EXPECT_EQ(prefs().getInt(starKey), 2);
  EXPECT_EQ(prefs().getInt("Levelcleared"), buildIndex("Level 1"));
  EXPECT_EQ(prefs().getInt("1Levelclearedcount"), 1);
  EXPECT_EQ(prefs().getInt("coin"), 800);  // 400 for each win
}

TEST_F(Completion, TheRatingOnlyRisesAndOnlyAHigherLevelAdvancesTheCount) {
  play("Level 6");
  LoadNextLevel& completion = *LoadNextLevel::instance;
  kicker().greencounter = 4;
  completion.LevelCleared();
  EXPECT_EQ(prefs().getInt(starKey), 2);
  EXPECT_EQ(lines("LevelIndex 3"), 0);  // logged for three stars only

  replay();
  kicker().greencounter = 5;
  kicker().targetcount = 7;
  LoadNextLevel::instance->LevelCleared();
  EXPECT_EQ(prefs().getInt(starKey), 3);
  EXPECT_EQ(lines("LevelIndex 3"), 1);
  EXPECT_EQ(prefs().getInt("targetcount"), 7);
  EXPECT_EQ(prefs().getInt("1Levelclearedcount"), 1);  // a replay advances no count

  replay();
  kicker().greencounter = 3;
  LoadNextLevel::instance->LevelCleared();
  EXPECT_EQ(prefs().getInt(starKey), 3);
  EXPECT_EQ(lines("LevelIndex 3"), 1);

  // A level below one already won, in the other mode: the rating is kept, no count moves.
  prefs().setInt("Levelcleared", buildIndex("Level 8"));
  game::ModeScript::modecounting = 2;
  LoadNextLevel::instance->LevelCleared();
  EXPECT_EQ(prefs().getInt("Levelcleared"), buildIndex("Level 8"));
  EXPECT_EQ(prefs().getInt("2Levelclearedcount"), 0);
  EXPECT_EQ(prefs().getInt("2" + std::to_string(kLevelIndex) + "star1"), 1);
}

// A meter level rates by the meter's fill at the moment of the win.
TEST_F(Completion, AMeterLevelIsRatedByTheFillWhenItIsWon) {
  play("Level 13");
  kicker().FillAmount = 0.81f;  // the meter runs down 0.01 a second until the win is recorded
  kicker().targetcount = 19;
  untilWon();
  EXPECT_LT(kicker().FillAmount, 0.81f);
  EXPECT_EQ(prefs().getInt(starKey), 3);
  EXPECT_EQ(prefs().getInt("targetcount"), 19);
}

// All fifteen levels of a mode count (index 14 is the last; 15 is no level of the mode).
TEST_F(Completion, ModeTotalsCountOnlyRatingsOfOneToThreeOfTheModesFifteenLevels) {
  for (auto [key, value] : {std::pair{"10star1", 3},
                            {"19star1", 2},
                            {"110star1", 3},
                            {"114star1", 1},
                            {"115star1", 3},
                            {"12star1", 7},
                            {"13star1", -1},
                            {"20star1", 1},
                            {"Mode2", 5}}) {
    prefs().setInt(key, value);
  }
  ASSERT_FALSE(world->scenes().loadNow("LevelMode1"));
  frame();
  EXPECT_EQ(prefs().getInt("Mode1"), 9);
  EXPECT_EQ(text("Canvas/Stars1"), "9");
  EXPECT_EQ(text("Canvas/Stars2"), "5");  // the other mode's stored total, not recomputed
  EXPECT_GE(lines("ModeCounting 1"), 1);

  game::ModeScript::modecounting = 0;  // no mode chosen: only the stored totals are shown
  prefs().setInt("Mode1", 9);
  frame();
  EXPECT_EQ(prefs().getInt("Mode1"), 9);
  EXPECT_EQ(text("Canvas/Stars1"), "9");
}

// --- a green-count win is rated by the series that won ---

struct GreenWinCase {
  const char* scene;
  int greens, reds, points;
  int stars;
};

void PrintTo(const GreenWinCase& c, std::ostream* os) {
  *os << c.scene << " " << c.greens << " greens " << c.reds << " reds " << c.points << " points";
}

class GreenWin : public FlowScene, public ::testing::WithParamInterface<GreenWinCase> {};

// The win rule fires with the series' last light marked; the light reset clears the lights in
// that frame and the win is recorded 0.9 s later, so the rating must come from the goals as the
// rule saw them.
TEST_P(GreenWin, RatesTheGoalsOfTheWinningSeriesAfterTheLightsCleared) {
  const GreenWinCase& c = GetParam();
  play(c.scene);
  simulate(1.5f);  // a light reset now falls due in every frame
  kicker().greencounter = c.greens;
  kicker().redcounter = c.reds;
  kicker().targetcount = c.points;
  ASSERT_TRUE(runUntil([&] { return timeScale() == 0.0f; }));
  EXPECT_EQ(kicker().greencounter, 0);  // cleared before the record
  EXPECT_EQ(kicker().greensAtWin(), c.greens);
  EXPECT_EQ(prefs().getInt("1" + std::to_string(kLevelIndex) + "star1"), c.stars);  // mode 1
  EXPECT_EQ(prefs().getInt("targetcount"), c.points);
}

INSTANTIATE_TEST_SUITE_P(LevelCompletion, GreenWin,
                         ::testing::Values(GreenWinCase{"Level 6", 4, 1, 4, 2}, GreenWinCase{"Level 6", 5, 0, 5, 3},
                                           GreenWinCase{"Level 8", 5, 0, 5, 3}, GreenWinCase{"Level 10", 4, 1, 5, 2},
                                           GreenWinCase{"Level 8", 3, 2, 5, 1}),
                         [](const auto& p) {
                           return std::string(p.param.scene).replace(5, 1, "_") + "_" + std::to_string(p.param.greens) + "_" +
                                  std::to_string(p.param.reds);
                         });

// --- which points win a timer level ---

struct TimerWinCase {
  const char* scene;
  int points;
  bool wins;
};

void PrintTo(const TimerWinCase& c, std::ostream* os) { *os << c.scene << " with " << c.points; }

class TimerWin : public FlowScene, public ::testing::WithParamInterface<TimerWinCase> {};

TEST_P(TimerWin, WhileTheBarRuns) {
  const TimerWinCase& c = GetParam();
  play(c.scene);
  kicker().targetcount = c.points;
  simulate(1.5f);
  EXPECT_GT(kicker().timerAmount, 0.9f);  // the bar is still running
  EXPECT_EQ(banner() == "iswin", c.wins);
  EXPECT_EQ(timeScale() == 0.0f, c.wins);
  EXPECT_EQ(prefs().getInt("targetcount"), c.wins ? c.points : 0);
}

INSTANTIATE_TEST_SUITE_P(LevelCompletion, TimerWin,
                         ::testing::Values(TimerWinCase{"Level 8", 5, true}, TimerWinCase{"Level 7", 5, false},
                                           TimerWinCase{"Level 7", 6, true}, TimerWinCase{"Level 8", 4, false}),
                         [](const auto& p) {
                           return std::string(p.param.scene).replace(5, 1, "_") + "_" + std::to_string(p.param.points);
                         });

}  // namespace
