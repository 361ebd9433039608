// The character screen's figures stand on their pedestals: each pedestal's top is the ground the
// figure stands on (its spot's height), under the figure, and the figure's shadow falls on it.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "support/SceneFixture.h"
#include "support/Screenshot.h"

namespace {

class CharacterPedestals : public testing_support::GameScenes {};

TEST_F(CharacterPedestals, EachFigureStandsOnItsPedestalsTop) {
  load("Character Selection");
  frame();
  for (const std::string who : {"Rusko", "Belto"}) {
    SCOPED_TRACE(who);
    const engine::Transform& spot = object(who + " Spot").transform();
    const engine::Transform& pedestal = object("Pedestal " + who).transform();
    // The pedestal is a cylinder: 2 high at unit scale, so its top is its height times the scale.
    const float top = pedestal.position().y + pedestal.lossyScale().y;
    EXPECT_NEAR(top, spot.position().y, 0.01f) << "the boots' soles on the pedestal, not through it";
    EXPECT_NEAR(pedestal.position().x, spot.position().x, 0.01f);
    EXPECT_NEAR(pedestal.position().z, spot.position().z, 0.01f);
  }
}

// The shadow of a figure lies on the ground plane, the pedestals' top: a light from low down
// throws it past the pedestal's rim, where it floats as a dark smudge on the screen's navy.
TEST_F(CharacterPedestals, EachFiguresShadowFallsOnItsPedestal) {
  load("Character Selection");
  frame();
  const testing_support::Screenshot shot(*world);
  for (const std::string who : {"Rusko", "Belto"}) {
    SCOPED_TRACE(who);
    const glm::vec3 spot = object(who + " Spot").transform().position();
    const float rim = 0.5f * object("Pedestal " + who).transform().lossyScale().x;  // a unit cylinder is 1 across
    // Beside and behind the pedestal on the ground plane, 0.1 m to 0.6 m past its rim, clear of
    // the figure's own legs (0.35 m either side of its spot): the screen's navy only.
    int smudged = 0, seen = 0;
    for (float dx = -rim - 0.25f; dx <= rim + 0.25f; dx += 0.025f) {
      if (std::abs(dx) < 0.35f) continue;
      for (float dz = 0.0f; dz <= 1.2f; dz += 0.025f) {
        if (std::hypot(dx, dz) < rim + 0.1f) continue;
        const glm::vec2 at = screenOf(spot + glm::vec3(dx, 0.0f, dz));
        if (at.x < 0.0f || at.x >= 480.0f) continue;
        const testing_support::Rgb p = shot.at(at);
        ++seen;
        if (p.r + p.g + p.b < 95) ++smudged;  // the navy (14, 34, 56) darkened by a shadow, even faintly
      }
    }
    EXPECT_GT(seen, 20);
    EXPECT_EQ(smudged, 0) << smudged << " of " << seen << " points past the pedestal lie in a shadow";
  }
}

}  // namespace
