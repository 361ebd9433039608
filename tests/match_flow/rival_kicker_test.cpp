// The race levels' rival on show: at each of its balls a footballer in the rival's orange kit
// stands and kicks it, in view of the player's camera (pixels) while the shot is taken.
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "match_flow/BallLauncher.h"
#include "match_flow/RivalKicker.h"
#include "support/SceneFixture.h"
#include "support/Screenshot.h"

namespace {

using testing_support::Rgb;
using testing_support::Screenshot;

class RivalOnShow : public testing_support::GameScenes {};

TEST_F(RivalOnShow, TheRivalStandsAtEachOfItsBallsAndIsSeenTakingTheShot) {
  for (const char* scene : {"Level 1", "Level 3", "Level 21"}) {
    SCOPED_TRACE(scene);
    restart();
    play(scene);
    auto* rival = world->findObjectOfType<game::RivalKicker>();
    ASSERT_NE(rival, nullptr) << "the race level has its rival";
    game::BallLauncher* launcher = game::BallLauncher::instance.get();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(runUntil([&] { return launcher->ball.get() != nullptr; }, 3.0f)) << "the rival's first ball";
    frame();
    EXPECT_EQ(rival->kicks(), 1);
    const glm::vec3 ball = launcher->ball->gameObject().transform().position();
    const glm::vec3 stand = rival->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(stand.x, stand.z), glm::vec2(ball.x, ball.z)), 0.6f) << "beside its ball";
    // Just before the strike: the figure is up at its ball, in view and in orange.
    runFor(0.7f);
    const glm::vec3 chest = object("Rival Kicker Body").transform().position() + glm::vec3(0.0f, 1.2f, 0.0f);
    const glm::vec2 at = screenOf(chest);
    ASSERT_TRUE(at.x > 10.0f && at.x < 470.0f && at.y > 10.0f && at.y < 790.0f) << "on screen at " << at.x << ", " << at.y;
    const Screenshot shot(*world);
    int orange = 0;
    for (float dy = -40.0f; dy <= 40.0f; dy += 2.0f)
      for (float dx = -30.0f; dx <= 30.0f; dx += 2.0f) {
        const Rgb c = shot.at(at + glm::vec2(dx, dy));
        if (c.r > 170 && c.g > 70 && c.g < 160 && c.b < 70) ++orange;
      }
    EXPECT_GT(orange, 20) << "the rival's orange shirt is seen";
  }
}

}  // namespace
