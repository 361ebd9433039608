// The middle of the level-end windows: a level won by its bot, replayed in-process frame by
// frame as the runner plays it, opens the win window with the stars of the rating gold (the
// rest grey) popping in turn, the points and "+400"; a lost window shows what the loss took.
// Depends on the authored scenes and HUD, the bot scripts (FOOTBALL_TEST_DATA/bots), the
// runner's script player and the level scene fixture.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "level_play/throwManager.h"
#include "match_flow/EndWindowSummary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/runner/InputScript.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace fs = std::filesystem;

namespace {

class EndWindows : public testing_support::GameScenes {
 protected:
  // Replays the bot `stem` in `scene` until the window `panel` has been open for `openFor`
  // seconds of unscaled time; false when it never opened within `seconds`.
  bool playUntilOpen(const std::string& scene, const std::string& stem, const std::string& panel, float openFor, float seconds) {
    auto parsed = engine::readInputScript(fs::path(FOOTBALL_TEST_DATA) / "bots" / (stem + ".txt"));
    if (!parsed.script) {
      ADD_FAILURE() << parsed.error;
      return false;
    }
    engine::ScriptPlayer player(*parsed.script);
    if (auto err = world->scenes().loadNow(scene)) {
      ADD_FAILURE() << *err;
      return false;
    }
    double openedAt = -1.0;
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      const double frameTime = world->time().unscaledTimePrecise() + kFrame;
      if (auto err = player.beforeFrame(*world, frameTime)) {
        ADD_FAILURE() << *err;
        return false;
      }
      world->tick(kFrame);
      if (openedAt < 0.0 && object(panel).activeInHierarchy()) openedAt = world->time().unscaledTimePrecise();
      if (openedAt >= 0.0 && world->time().unscaledTimePrecise() - openedAt >= openFor) return true;
    }
    return false;
  }

  std::string text(const std::string& name) { return object(name).getComponent<engine::Text>()->text; }
  float starScale(int i) { return object("Win Star " + std::to_string(i + 1)).transform().localScale().x; }
  bool gold(int i) {
    const glm::vec4 c = object("Win Star " + std::to_string(i + 1)).getComponent<engine::Image>()->color;
    return c.r > 0.9f && c.b < 0.2f;
  }
};

TEST_F(EndWindows, ABotsWinShowsItsStarsPointsAndCoins) {
  // "Level 6": five goals, a full series: three stars.
  ASSERT_TRUE(playUntilOpen("Level 6", "level_06", "Win Window Panel", 0.1f, 60.0f)) << "the win window never opened";
  // Just open: the earned stars have not popped in yet; the rest of the middle is written.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(starScale(i), 0.0f) << "star " << i + 1;
  EXPECT_EQ(text("Win Points"), "5");
  EXPECT_EQ(text("Win Coins"), "+400");
  EXPECT_TRUE(object("Win Points Label").activeSelf());
  EXPECT_FALSE(object("Win Rival Label").activeSelf()) << "no rival plays in Level 6";
  // Under the window the series that won is still on show: five green lights.
  for (int i = 1; i <= 5; ++i) {
    const glm::vec4 c = object("Light " + std::to_string(i)).getComponent<engine::Image>()->color;
    EXPECT_TRUE(c.g > 0.5f && c.r < 0.5f) << "light " << i << " is not green";
  }

  // The stars pop in one after another and stand at full size, gold.
  simulate(game::EndWindowSummary::kFirstStarAt + 0.05f);  // game time is stopped: frames of real time
  EXPECT_GT(starScale(0), 0.0f);
  EXPECT_EQ(starScale(2), 0.0f);
  simulate(1.5f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(starScale(i), 1.0f) << "star " << i + 1;
    EXPECT_TRUE(gold(i)) << "star " << i + 1;
  }
  EXPECT_EQ(object("Win Window").getComponent<game::EndWindowSummary>()->starsShown(), 3);
}

TEST_F(EndWindows, AMeterWinWithOneStarShowsTwoGrey) {
  // "Level 30"'s bot wins with the meter low: one star.
  ASSERT_TRUE(playUntilOpen("Level 30", "level_30", "Win Window Panel", 2.0f, 300.0f)) << "the win window never opened";
  EXPECT_TRUE(gold(0));
  EXPECT_FALSE(gold(1));
  EXPECT_FALSE(gold(2));
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(starScale(i), 1.0f) << "star " << i + 1;
  EXPECT_EQ(text("Win Coins"), "+400");
  EXPECT_GE(std::stoi(text("Win Points")), 19);
  EXPECT_FALSE(object("Win Rival Label").activeSelf()) << "no rival plays in Level 30";
}

// The lost window says what the loss took: 400 coins from a wallet that held them, nothing from
// one that could not pay them; where a rival plays, its points beside their label.
TEST_F(EndWindows, ALostWindowShowsWhatTheLossTookAndTheRivalsPoints) {
  struct Case {
    int coins;
    const char* shown;
    int left;
  };
  for (const Case& c : {Case{1000, "-400", 600}, Case{400, "-400", 0}, Case{399, "0", 399}}) {
    SCOPED_TRACE(c.coins);
    restart();
    prefs().setInt("coin", c.coins);
    play("Level 1");
    prefs().setInt("winotherText", 7);
    kicker().LostWindow();
    simulate(1.0f);
    ASSERT_TRUE(object("Lost Window Panel").activeInHierarchy());
    EXPECT_EQ(text("Lost Coins"), c.shown);
    EXPECT_EQ(prefs().getInt("coin"), c.left);
    EXPECT_EQ(text("Lost Opponent Points"), "7");
    EXPECT_TRUE(object("Lost Rival Label").activeSelf()) << "the rival's points without their label";
    // The caption and the number sit side by side, never one over the other.
    const auto label = object("Lost Rival Label").getComponent<engine::Text>()->screenRect();
    const auto value = object("Lost Opponent Points").getComponent<engine::Text>()->screenRect();
    ASSERT_TRUE(label && value);
    EXPECT_LE(label->x + label->z, value->x) << "the RIVAL caption runs into the rival's points";
  }
  // Where no rival plays, no rival line.
  restart();
  play("Practise");
  kicker().LostWindow();
  simulate(1.0f);
  ASSERT_TRUE(object("Lost Window Panel").activeInHierarchy());
  EXPECT_FALSE(object("Lost Rival Label").activeSelf());
}

// The win window tells what each button pays: "+400" came with the win, and the NEXT button's
// label says what NEXT adds on top (the second 400 of a win that set `iswin`; nothing after the
// wins that do not). HOME and RETRY add nothing. Each case wins by its rule, then taps NEXT.
TEST_F(EndWindows, TheWinWindowSaysWhatNextPaysAndNextPaysJustThat) {
  struct Case {
    const char* scene;
    int targets;       // the kick controller's points, set once play has started
    const char* next;  // the NEXT button's label
    int afterNext;     // coins once NEXT is tapped
  };
  const Case cases[] = {
      {"Level 1", 19, "NEXT +400", 800},  // a race: the win window
      {"Level 4", 19, "NEXT +400", 800},  // 19 points elsewhere: the win without texts, `iswin` set
      {"Level 8", 5, "NEXT", 400},        // five lights: `iswin` stays clear
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    restart();
    play(c.scene);
    kicker().targetcount = c.targets;
    ASSERT_TRUE(runUntil([&] { return object("Win Window Panel").activeInHierarchy(); }, 3.0f));
    simulate(0.5f);
    EXPECT_EQ(text("Win Coins"), "+400");
    EXPECT_EQ(text("Win Next Label"), c.next);
    EXPECT_EQ(prefs().getInt("coin"), 400);
    tapButton("Win Next");
    EXPECT_EQ(prefs().getInt("coin"), c.afterNext);
  }
}

// The star pop: an earned star is hidden until its turn, grows past its size and settles; an
// unearned one stands from the start.
TEST(EndWindowStars, EarnedStarsPopInTurn) {
  using game::EndWindowSummary;
  const float second = EndWindowSummary::kFirstStarAt + EndWindowSummary::kStarEvery;
  EXPECT_EQ(EndWindowSummary::starScale(1, 3, second - 0.01f), 0.0f);
  EXPECT_GT(EndWindowSummary::starScale(1, 3, second + 0.7f * EndWindowSummary::kStarPop), 1.0f);
  EXPECT_EQ(EndWindowSummary::starScale(1, 3, second + EndWindowSummary::kStarPop + 0.01f), 1.0f);
  EXPECT_EQ(EndWindowSummary::starScale(1, 1, 0.0f), 1.0f);
}

}  // namespace
