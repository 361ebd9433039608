// The kick's arithmetic: the ballistic launch onto an aim point and the drag kick's force.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "level_play/KickMath.h"

namespace {

using game::kick::ballisticLaunch;
using game::kick::dragForce;

struct LaunchCase {
  const char* what;
  glm::vec3 from, to;
  float apex, gravity;
};

// Each launch rises to its apex and comes down on its aim point at the time it names.
TEST(KickMath, ABallisticLaunchPeaksAtItsApexAndLandsOnTheAimPoint) {
  const LaunchCase cases[] = {
      {"a target on the pitch ahead", {0, 0.11f, 0}, {3.5f, 0.5f, 28}, 3.0f, -9.81f},
      {"a target below the start", {1, 2, -4}, {-2, 0, 10}, 1.5f, -9.81f},
      {"straight ahead, level", {0, 0, 0}, {0, 0, 16}, 2.0f, -9.81f},
      {"a target just under the apex", {0, 0, 0}, {5, 2.9f, 12}, 3.0f, -9.81f},
      {"stronger gravity", {0, 0.11f, 0}, {-0.4f, 0.3f, 16}, 4.0f, -20.0f},
  };
  for (const LaunchCase& c : cases) {
    const auto launch = ballisticLaunch(c.from, c.to, c.apex, c.gravity);
    const float t = launch.timeToTarget;
    ASSERT_TRUE(std::isfinite(t) && t > 0.0f) << c.what;
    const glm::vec3 landed = c.from + launch.velocity * t + glm::vec3(0, 0.5f * c.gravity * t * t, 0);
    EXPECT_NEAR(glm::distance(landed, c.to), 0.0f, 1e-3f) << c.what;
    const float rise = launch.velocity.y * launch.velocity.y / (-2.0f * c.gravity);
    EXPECT_NEAR(rise, c.apex, 1e-4f) << c.what;
  }
}

TEST(KickMath, AnAimPointAboveTheApexHasNoLaunch) {
  const auto launch = ballisticLaunch({0, 0, 0}, {0, 5, 10}, 3.0f, -9.81f);
  EXPECT_TRUE(std::isnan(launch.timeToTarget));
}

struct DragCase {
  const char* what;
  glm::vec3 start, end;
  float seconds;
  glm::vec3 force;
};

TEST(KickMath, TheDragForceGrowsWithTheDragAndShrinksWithItsTime) {
  const DragCase cases[] = {
      // 1.8 x (0, 1, 0) = (0, 1.8, 0); z becomes its length 1.8; over 1.5 s.
      {"straight up the screen", {0, 0, 0}, {0, 1, 0}, 1.5f, {0, 1.2f, 1.2f}},
      {"the same drag twice as quick", {0, 0, 0}, {0, 1, 0}, 0.75f, {0, 2.4f, 2.4f}},
      // 1.8 x (0.3, 0.4, 0) = (0.54, 0.72, 0), length 0.9.
      {"up and to the right", {1, 2, 3}, {1.3f, 2.4f, 3}, 1.0f, {0.54f, 0.72f, 0.9f}},
      {"down and to the left still kicks forward", {0, 0, 0}, {-0.3f, -0.4f, 0}, 1.0f, {-0.54f, -0.72f, 0.9f}},
      // A drag with depth: the forward part is the whole length, never its own sign.
      {"with a backward part", {0, 0, 0}, {0, 0.3f, -0.4f}, 1.0f, {0, 0.54f, 0.9f}},
      {"no drag at all", {2, 2, 2}, {2, 2, 2}, 1.4f, {0, 0, 0}},
  };
  for (const DragCase& c : cases) {
    const glm::vec3 f = dragForce(c.start, c.end, c.seconds);
    EXPECT_NEAR(glm::distance(f, c.force), 0.0f, 1e-4f) << c.what << ": (" << f.x << ", " << f.y << ", " << f.z << ")";
  }
}

}  // namespace
