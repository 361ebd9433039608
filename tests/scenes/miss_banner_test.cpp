// The "MISSED!" banner leaves the coins the player aims at in view: in the levels with coins,
// its panel lies clear of every coin on the screen.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace {

class MissBannerView : public testing_support::GameScenes {};

TEST_F(MissBannerView, ThePanelLiesClearOfTheCoins) {
  int coinsSeen = 0;
  for (const char* scene :
       {"Level 1", "Level 3", "Level 4", "Level 5", "Level 7", "Level 13", "Level 21", "Level 30", "Practise"}) {
    SCOPED_TRACE(scene);
    restart();
    play(scene);
    object("Miss Banner").getComponent<engine::Animator>()->SetTrigger("ismiss");
    simulate(0.4f);
    auto* rt = object("Miss Banner Panel").getComponent<engine::RectTransform>();
    const auto r = rt->screenRect();
    ASSERT_TRUE(r.has_value());
    for (engine::GameObject* coin : world->findGameObjectsWithTag("target")) {
      if (!coin->activeInHierarchy()) continue;
      const glm::vec3 c = coin->transform().position();
      const float radius = 0.5f * coin->transform().lossyScale().x;
      const glm::vec2 s = screenOf(c);
      const float px = std::abs(screenOf(c + glm::vec3(radius, 0.0f, 0.0f)).x - s.x);
      if (s.x + px < 0.0f || s.x - px > 480.0f || s.y + px < 0.0f || s.y - px > 800.0f) continue;  // off screen
      ++coinsSeen;
      const bool clear = s.x + px < r->x || s.x - px > r->x + r->z || s.y + px < r->y || s.y - px > r->y + r->w;
      EXPECT_TRUE(clear) << coin->name() << " at " << s.x << ", " << s.y << " (" << px << " px) under the banner " << r->x << ", "
                         << r->y << ", " << r->z << " x " << r->w;
    }
  }
  EXPECT_GT(coinsSeen, 5);
}

}  // namespace
