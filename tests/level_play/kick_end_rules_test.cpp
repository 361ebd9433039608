// The level's end rules as the kick controller checks them each frame, the end windows with
// their coins, and the window buttons. The offer to continue by video is the scene's Pause
// (tested with the match flow); here it is enough that the rules start it.
#include <ostream>
#include <string>

#include "match_flow/Pause.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::KickScene;

class EndRules : public KickScene {
 protected:
  const std::string& banner() { return world->find("Stage/Banners")->getComponent<engine::Animator>()->currentState(); }
  float timeScale() { return world->time().timeScale(); }
  bool offerUp() { return game::Pause::instance->isvideo; }
};

TEST_F(EndRules, NineteenPointsWinOnceThoughTheRuleHoldsEveryFrame) {
  play("Practise");
  prefs().setInt("coin", 100);
  kicker().targetcount = 19;
  simulate(0.5f);
  EXPECT_TRUE(kicker().iswin);
  EXPECT_GE(lines("elseWIn"), 29);  // logged in every frame while it holds
  EXPECT_EQ(timeScale(), 1.0f);     // the window comes 0.9 s later
  EXPECT_EQ(prefs().getInt("coin"), 100);

  simulate(0.5f);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_EQ(banner(), "iswin");
  EXPECT_EQ(prefs().getInt("coin"), 500);
  EXPECT_EQ(kicker().coin, 400);
  EXPECT_EQ(lines("Lost"), 1);  // the sequence's own log line

  simulate(3.0f);  // the rule still holds; game time stands still
  EXPECT_EQ(prefs().getInt("coin"), 500);
  EXPECT_EQ(kicker().coin, 400);
  EXPECT_EQ(lines("Lost"), 1);

  // Next adds 400 more, because this rule set iswin.
  kicker().Next();
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(prefs().getInt("coin"), 900);
}

TEST_F(EndRules, TheFifthOutInPractiseAsksForTheOfferAndStartsTheCountAgain) {
  play("Practise");
  kicker().outcounter = 4;
  dragFromBall({0.0f, 400.0f});  // over the bar
  for (int i = 0; i < 300 && lines("outCounter 5") == 0; ++i) frame();
  ASSERT_EQ(lines("outCounter 5"), 1);
  EXPECT_TRUE(offerUp());
  EXPECT_EQ(kicker().outcounter, 0);  // in the same frame, before anything reads it
}

TEST_F(EndRules, ThreeSavesInLevel6AskForTheOfferEvenWithFourGoals) {
  play("Level 6");
  kicker().level6_counter = 3;
  kicker().greencounter = 4;
  kicker().redcounter = 1;
  frame();
  EXPECT_EQ(lines("failed 6"), 1);
  EXPECT_EQ(lines("cleared 6"), 0);
  EXPECT_TRUE(offerUp());
  EXPECT_TRUE(world->find("Canvas/Save3") != nullptr);
  simulate(2.0f);
  EXPECT_EQ(banner(), "isvideo");  // the offer stopped the game, no win sequence was started
  EXPECT_EQ(lines("Lost"), 0);
}

// Four goals and a save with real kicks: the fifth light is counted for the win before the
// lights of the series clear in the same frame.
TEST_F(EndRules, FourGoalsAndASaveWinLevel6) {
  play("Level 6");
  for (float side : {-60.0f, 60.0f, 0.0f, -60.0f}) {  // goal, goal, save, goal
    ordinaryKick(side);
    simulate(5.0f);
  }
  EXPECT_EQ(lines("cleared 6"), 0);
  ordinaryKick(60.0f);
  for (int i = 0; i < 300 && lines("greencounter 4") == 0; ++i) frame();
  ASSERT_EQ(lines("greencounter 4"), 1);
  EXPECT_EQ(lines("cleared 6"), 1);
  EXPECT_EQ(kicker().greencounter, 0);  // cleared after the rule counted it
  simulate(1.0f);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_EQ(banner(), "iswin");
  EXPECT_FALSE(kicker().iswin);  // only the 19-point rules set it
  const int coins = prefs().getInt("coin");
  kicker().Next();  // so Next adds nothing after this win
  EXPECT_EQ(prefs().getInt("coin"), coins);
}

TEST_F(EndRules, TheTimerBarEmptiesInFiftySecondsAndStandsStillWhenThePointerGoesDown) {
  play("Level 10");
  auto* bar = world->find("Canvas/Timer")->getComponent<engine::Image>();
  const float before = kicker().timerAmount;
  frame();
  EXPECT_NEAR(before - kicker().timerAmount, 0.02f * kFrame, 1e-6f);
  EXPECT_FLOAT_EQ(bar->fillAmount, kicker().timerAmount);

  const float atPress = kicker().timerAmount;
  pointer(engine::InputEvent::Kind::PointerDown, {240.0f, 100.0f});  // on the grass
  frame();
  EXPECT_EQ(kicker().timerAmount, atPress);
  pointer(engine::InputEvent::Kind::PointerUp, {240.0f, 100.0f});
  frame();
  EXPECT_LT(kicker().timerAmount, atPress);

  simulate(48.0f);
  EXPECT_FALSE(offerUp());
  EXPECT_GT(kicker().timerAmount, 0.0f);
  for (int i = 0; i < 180 && !offerUp(); ++i) frame();
  ASSERT_TRUE(offerUp());
  EXPECT_EQ(kicker().timerAmount, 0.0f);  // in the frame the offer starts
  EXPECT_EQ(bar->fillAmount, 0.0f);
}

struct LostCase {
  int coinsBefore;
  int coinsAfter;
};

void PrintTo(const LostCase& c, std::ostream* os) { *os << c.coinsBefore << " coins"; }

class LostWindow : public EndRules, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostWindow, TakesFourHundredCoinsOnlyFromABalanceThatHoldsThem) {
  play("Practise");
  prefs().setInt("coin", GetParam().coinsBefore);
  prefs().setInt("winText", 12);
  kicker().LostWindow();
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_EQ(prefs().getInt("coin"), GetParam().coinsAfter);
  EXPECT_EQ(lines("CoinsBefore " + std::to_string(GetParam().coinsBefore)), 1);
  EXPECT_EQ(lines("Lost " + std::to_string(GetParam().coinsAfter)), GetParam().coinsBefore >= 400 ? 1 : 0);
  EXPECT_EQ(world->find("Canvas/LostPoints")->getComponent<engine::Text>()->text, "12");
  frame();
  EXPECT_EQ(banner(), "islost");
}

INSTANTIATE_TEST_SUITE_P(EndRules, LostWindow, ::testing::Values(LostCase{399, 399}, LostCase{400, 0}, LostCase{1000, 600}),
                         [](const auto& p) { return std::to_string(p.param.coinsBefore); });

struct LeaveCase {
  const char* name;
  void (game::throwManager::*button)();
  const char* scene;  // the scene loaded afterwards
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeaveButton : public EndRules, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveButton, LoadsItsSceneAtTimeScaleOne) {
  play("Practise");
  kicker().PauseAnimation();
  EXPECT_EQ(timeScale(), 0.0f);
  const uint64_t before = kicker().gameObject().id();
  (kicker().*GetParam().button)();
  frame();  // the load happens at the end of the frame, the new scene starts in the next
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), GetParam().scene);
  EXPECT_EQ(timeScale(), 1.0f);
  if (std::string(GetParam().scene) == "Practise") {
    EXPECT_EQ(lines("Retry 1"), 1);
    ASSERT_NE(game::throwManager::instance.get(), nullptr);
    EXPECT_NE(kicker().gameObject().id(), before);  // a new scene, a new controller
    EXPECT_FALSE(kicker().ispause);
  } else {
    EXPECT_EQ(game::throwManager::instance.get(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(EndRules, LeaveButton,
                         ::testing::Values(LeaveCase{"Retry", &game::throwManager::Retry, "Practise"},
                                           LeaveCase{"Home", &game::throwManager::Home, "Home"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EndRules, PauseAndContinueStopAndRestartGameTimeOnce) {
  play("Practise");
  kicker().Continue();  // not paused: nothing
  EXPECT_EQ(banner(), "idle");
  kicker().PauseAnimation();
  kicker().PauseAnimation();
  EXPECT_TRUE(kicker().ispause);
  EXPECT_EQ(timeScale(), 0.0f);
  frame();
  EXPECT_EQ(banner(), "ispauseanim");
  kicker().Continue();
  EXPECT_FALSE(kicker().ispause);
  EXPECT_EQ(timeScale(), 1.0f);
  frame();
  EXPECT_EQ(banner(), "ispauseclose");
}

}  // namespace
