// The shop's refusals say what to do: how much is missing and where it comes from; and the
// window dims the spinning ball models under it as it dims the rest of the page.
#include <string>

#include <gtest/gtest.h>

#include "menus/Shop.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"
#include "support/Screenshot.h"

namespace {

using testing_support::Rgb;
using testing_support::Screenshot;

class ShopRefusal : public testing_support::GameScenes {
 protected:
  void open(int coins, int cash) {
    world->prefs().setInt("coin", coins);
    world->prefs().setInt("cash", cash);
    load("Shop");
  }
  std::string text(const std::string& name) { return object(name).getComponent<engine::Text>()->text; }
};

TEST_F(ShopRefusal, TheWindowSaysHowMuchIsMissingAndWhereItComesFrom) {
  struct Case {
    const char* button;
    int coins, cash;
    const char* message;  // the game's own line, as it always was
    const char* advice;
  };
  const Case cases[] = {
      {"Exchange 1000", 999, 0, "Does not have enough coin",
       "1 more coin needed. Coins come from the levels: play one to earn more."},
      {"Exchange 50000", 20000, 0, "Does not have enough coins",
       "30000 more coins needed. Coins come from the levels: play one to earn more."},
      {"Entry 5", 0, 120, "Does not have enough cash",
       "380 more cash needed. Cash comes from trading coins here (COINS > CASH) and from the reward bags on Home."},
      {"Entry 2", 0, 0, "Does not have enough cash",
       "100 more cash needed. Cash comes from trading coins here (COINS > CASH) and from the reward bags on Home."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    restart();
    open(c.coins, c.cash);
    tapButton(c.button);
    runFor(0.3f);
    ASSERT_TRUE(object("Refusal Window Panel").activeInHierarchy());
    EXPECT_EQ(text("Refusal Message"), c.message);
    EXPECT_EQ(text("Refusal Advice"), c.advice);
  }
}

TEST_F(ShopRefusal, TheSpinningBallsDimUnderTheWindow) {
  open(0, 0);
  runFor(1.0f);
  // The ball models of the lower row, below the window's box.
  const glm::vec2 spots[] = {screenOf("Ball Models/Ball Flame"), screenOf("Ball Models/Ball Galaxy"),
                             screenOf("Ball Models/Ball Beach")};
  auto brightness = [&](const Screenshot& shot) {
    int sum = 0;
    for (glm::vec2 p : spots)
      for (int dx = -12; dx <= 12; dx += 4) {
        const Rgb c = shot.at(p + glm::vec2(dx, 0));
        sum += c.r + c.g + c.b;
      }
    return sum;
  };
  world->time().setTimeScale(0.0f);  // the same pose in both pictures
  const int bright = brightness(Screenshot(*world));
  world->time().setTimeScale(1.0f);
  tapButton("Entry 5");
  runFor(0.4f);
  ASSERT_TRUE(object("Refusal Window Panel").activeInHierarchy());
  world->time().setTimeScale(0.0f);
  const int dimmed = brightness(Screenshot(*world));
  ASSERT_GT(bright, 0);
  EXPECT_LT(dimmed, bright * 0.5f) << "the balls under the window are dimmed like the page (" << dimmed << " of " << bright
                                   << ")";
}

}  // namespace
