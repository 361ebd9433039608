// The kick seen from the camera button's high view ("Camera One"): a drag from the ball to a
// point of the goal, as that view shows them, kicks the ball as the drag from the ball to the
// same point does in the kicking view, so aimed drags score from either view. In levels of the
// ordinary kick strength: "Level 4" (factor 125, no keeper) and "Level 2" (110, a keeper).
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "level_play/TargetScript.h"
#include "support/SceneFixture.h"

namespace {

constexpr float kPostInner = 3.66f;  // from the goal's centre to a post's inner edge
constexpr float kBarUnder = 2.44f;   // the crossbar's lower edge
constexpr float kBall = 0.11f;

struct Aim {
  const char* what;
  float x, y;  // on the goal line: metres from the goal's centre, height
};
const Aim kAims[] = {
    {"the goal's centre", 0.0f, 1.2f},
    {"inside the right post", 2.8f, 1.0f},
    {"inside the left post", -2.8f, 1.0f},
    {"under the bar", 0.0f, 1.9f},
};

struct Kick {
  std::string camera;      // the camera that showed the drag
  glm::vec3 launch{0.0f};  // the ball's velocity just after the kick
  bool crossed = false;
  glm::vec2 at{0.0f};  // where it crossed the goal line: from the centre, height
  bool in() const { return crossed && std::abs(at.x) < kPostInner - kBall && at.y < kBarUnder - kBall; }
};

class HighCameraKick : public testing_support::GameScenes {
 protected:
  glm::vec3 goal() {
    const char* name = world->find("Goal") ? "Goal" : "Opp Goal";
    return object(name).transform().position();
  }

  // In a fresh `scene`, with the camera button pressed `presses` times, a drag of 0.2 s from
  // the ball to the aim as the showing camera sees them; then the ball followed to the line.
  Kick kick(const std::string& scene, int presses, const Aim& aim) {
    restart();
    play(scene);
    for (game::TargetScript* t : world->findObjectsOfType<game::TargetScript>()) t->gameObject().setActive(false);
    for (int i = 0; i < presses; ++i) tapButton("Camera Button");
    Kick k;
    k.camera = shownCamera();
    const glm::vec3 g = goal();
    drag(ballOnScreen(), screenOf(glm::vec3(g.x + aim.x, aim.y, g.z)), 0.2f);
    for (int i = 0; i < 180 && !kicker().istouchdown; ++i) frame();
    frame();
    frame();
    k.launch = ballBody().velocity();
    glm::vec3 last = ballPosition();
    for (int i = 0; i < 60 * 4 && !k.crossed; ++i) {
      frame();
      const glm::vec3 p = ballPosition();
      if (last.z < g.z && p.z >= g.z) {
        const glm::vec3 on = last + (p - last) * ((g.z - last.z) / (p.z - last.z));
        k.crossed = true;
        k.at = {on.x - g.x, on.y};
      }
      last = p;
    }
    return k;
  }
  std::string shownCamera() { return world->mainCamera()->gameObject().name(); }
};

TEST_F(HighCameraKick, ADragAimedAtTheGoalKicksAsInTheKickingView) {
  for (const std::string scene : {"Level 4", "Level 2"}) {
    for (const Aim& aim : kAims) {
      SCOPED_TRACE(scene + ", aimed at " + aim.what);
      const Kick low = kick(scene, 0, aim);
      EXPECT_EQ(low.camera, "Main Camera");
      const Kick high = kick(scene, 3, aim);
      EXPECT_EQ(high.camera, "Camera One");
      // Within 2% of the ball's 13-15 m/s: off the line from the ball to the goal's centre the
      // two views' perspectives differ by a few pixels.
      EXPECT_NEAR(glm::distance(high.launch, low.launch), 0.0f, 0.3f)
          << "launched at (" << high.launch.x << ", " << high.launch.y << ", " << high.launch.z << ") m/s, not (" << low.launch.x
          << ", " << low.launch.y << ", " << low.launch.z << ")";
      if (scene == "Level 4") {  // no keeper: the ball reaches the line
        EXPECT_TRUE(low.in()) << "kicking view: crossed at (" << low.at.x << ", " << low.at.y << ")";
        EXPECT_TRUE(high.in()) << "high view: crossed at (" << high.at.x << ", " << high.at.y << ")";
      }
    }
  }
}

TEST_F(HighCameraKick, EveryLevelKicksTheSameFromEitherView) {
  // Every level but "Level 15" and "Level 16", which begin with the opponent's turn. The drag
  // aims a little right of the goal's centre, 1.2 m up (off the line to the centre, where the
  // views' perspectives differ most in the goal mouth's middle).
  std::vector<std::string> scenes{"Practise"};
  for (int i = 1; i <= 30; ++i)
    if (i != 15 && i != 16) scenes.push_back("Level " + std::to_string(i));
  const Aim aim{"right of the centre", 1.5f, 1.2f};
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    const Kick low = kick(scene, 0, aim);
    const Kick high = kick(scene, 3, aim);
    ASSERT_EQ(high.camera, "Camera One");
    ASSERT_GT(glm::length(low.launch), 5.0f) << "kicked";
    EXPECT_NEAR(glm::distance(high.launch, low.launch), 0.0f, 0.3f);  // within 2%, as above
  }
}

}  // namespace
