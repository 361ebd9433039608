// The character screen's figures stand on their pedestals: each pedestal's top is the ground the
// figure stands on (its spot's height), under the figure.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "support/SceneFixture.h"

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

}  // namespace
