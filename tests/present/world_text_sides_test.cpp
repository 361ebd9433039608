// A text standing in the world reads the right way round from either side of its plane: the
// floating points over a coin, seen by the instant replay's camera behind the goal, read " + 3"
// and not its mirror image. The test draws an "L" (its upright on the left) from in front and
// from behind and finds on which side of the letter most of its light pixels lie.
#include <gtest/gtest.h>

#include "platform/graphics/TextMesh.h"
#include "support/Screenshot.h"
#include "support/WorldFixture.h"

namespace {

using testing_support::Rgb;
using testing_support::Screenshot;

class WorldTextSides : public testing_support::WorldFixture {
 protected:
  // The mean x of the letter's light pixels less the mean x of the whole letter's box: below 0
  // when its upright (and so most of its ink) is on the left of the screen.
  float inkLeaning(glm::vec3 eye, glm::vec3 eulerDegrees) {
    camera(eye, eulerDegrees);
    auto& letter = object("Letter").addComponent<engine::TextMesh>();
    letter.text = "L";
    letter.height = 2.0f;
    letter.bold = true;
    frame();
    const Screenshot shot(world);
    double sum = 0.0;
    int n = 0, x0 = Screenshot::W, x1 = 0;
    for (int y = 0; y < Screenshot::H; ++y) {
      for (int x = 0; x < Screenshot::W; ++x) {
        const Rgb c = shot.at({x, y});
        if (c.r + c.g + c.b < 600) continue;
        sum += x;
        ++n;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
    }
    EXPECT_GT(n, 200) << "the letter is drawn";
    return n ? static_cast<float>(sum / n - 0.5 * (x0 + x1)) : 0.0f;
  }
};

TEST_F(WorldTextSides, ATextReadsTheRightWayFromInFront) {
  // A default camera looks along +Z: from z = -6 it faces the text's front.
  EXPECT_LT(inkLeaning({0, 0, -6}, {0, 0, 0}), -2.0f) << "the L's upright on the left";
}

TEST_F(WorldTextSides, ATextReadsTheRightWayFromBehind) {
  // Turned round, from z = +6 looking along -Z: its back, as the replay's camera behind the goal.
  EXPECT_LT(inkLeaning({0, 0, 6}, {0, 180, 0}), -2.0f) << "the L's upright still on the left, not mirrored";
}

}  // namespace
