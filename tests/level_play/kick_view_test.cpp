// A drag's screen points carried from the showing camera's view into the kicking camera's:
// the ball and the aim point land where the kicking camera sees them, and the view that is the
// kicking camera's own is left as it is.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "level_play/KickView.h"

namespace {

using game::kick::kAimFromBall;
using game::kick::toKickingView;

constexpr glm::vec3 kBall{-0.65f, 0.11f, -20.0f};

// A camera behind the ball, `back` metres, `up` metres over the grass, tilted down `pitch` degrees.
engine::CameraParams cameraBehind(float up, float back, float pitch, float fov, float lensShiftY = 0.0f) {
  engine::CameraParams c;
  c.position = {kBall.x, up, kBall.z - back};
  c.rotation = glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
  c.fieldOfView = fov;
  c.lensShift = {0.0f, lensShiftY};
  return c;
}

glm::vec2 screenOf(const engine::CameraParams& c, const glm::vec3& w) {
  const glm::vec3 s = engine::worldToScreen(c, w);
  return {s.x, s.y};
}

const engine::CameraParams kKicking = cameraBehind(1.6f, 5.0f, 7.29f, 52.0f, -0.06f);  // the levels' main camera
const engine::CameraParams kHigh = cameraBehind(3.4f, 7.5f, 15.0f, 42.0f);             // their "Camera One"

TEST(KickView, TheKickingCamerasOwnViewIsLeftAsItIs) {
  for (const glm::vec2 p : {glm::vec2(240, 218), glm::vec2(0, 0), glm::vec2(479, 799), glm::vec2(100, 600)})
    EXPECT_EQ(toKickingView(kKicking, kKicking, kBall, p), p);
}

TEST(KickView, TheBallAndTheAimPointLandWhereTheKickingCameraSeesThem) {
  struct Case {
    const char* what;
    glm::vec3 world;  // a point both cameras see
    float within;     // pixels
  };
  const glm::vec3 aim = kBall + kAimFromBall;
  const Case cases[] = {
      {"the ball", kBall, 0.01f},
      {"the aim point", aim, 0.01f},
      // Off the line from the ball to the aim point only the perspective differs: a few pixels
      // (the kicking view shows the goal some 225 px above the ball).
      {"inside the right post", aim + glm::vec3(2.8f, -0.2f, 0), 3.0f},
      {"inside the left post", aim + glm::vec3(-2.8f, -0.2f, 0), 3.0f},
      {"under the bar", aim + glm::vec3(0, 1.0f, 0), 10.0f},
      {"halfway to the goal on the grass", kBall + glm::vec3(0, -0.11f, 9.0f), 8.0f},
  };
  for (const Case& c : cases) {
    const glm::vec2 carried = toKickingView(kHigh, kKicking, kBall, screenOf(kHigh, c.world));
    EXPECT_NEAR(glm::distance(carried, screenOf(kKicking, c.world)), 0.0f, c.within) << c.what;
  }
}

TEST(KickView, TheHighViewsLongerDragIsShortenedToTheKickingViewsLength) {
  // From the high camera the goal stands far more pixels above the ball than in the kicking
  // view; a drag from the ball to it becomes the kicking view's drag from the ball to it.
  const glm::vec3 aim = kBall + kAimFromBall;
  const glm::vec2 highDrag = screenOf(kHigh, aim) - screenOf(kHigh, kBall);
  const glm::vec2 kickDrag = screenOf(kKicking, aim) - screenOf(kKicking, kBall);
  ASSERT_GT(highDrag.y, kickDrag.y * 1.3f);
  const glm::vec2 carried =
      toKickingView(kHigh, kKicking, kBall, screenOf(kHigh, aim)) - toKickingView(kHigh, kKicking, kBall, screenOf(kHigh, kBall));
  EXPECT_NEAR(carried.y, kickDrag.y, 0.01f);
  EXPECT_NEAR(carried.x, 0.0f, 0.01f);
}

TEST(KickView, AViewThatShowsTheBallOverTheAimPointOnlyMovesTheDrag) {
  // A camera on the line from the aim point through the ball, looking along it, sees the two
  // at one screen point: there is no height to scale by, so a drag up is moved, not stretched.
  const glm::vec3 along = glm::normalize(kAimFromBall);
  engine::CameraParams inLine;
  inLine.position = kBall - along * 5.0f;
  inLine.rotation = glm::angleAxis(-std::asin(along.y), glm::vec3(1, 0, 0));
  inLine.fieldOfView = 50.0f;
  ASSERT_LT(glm::distance(screenOf(inLine, kBall), screenOf(inLine, kBall + kAimFromBall)), 1.0f);
  const glm::vec2 drag{0.0f, 30.0f};
  const glm::vec2 carried = toKickingView(inLine, kKicking, kBall, screenOf(inLine, kBall) + drag);
  EXPECT_NEAR(glm::distance(carried, screenOf(kKicking, kBall) + drag), 0.0f, 0.01f);
}

}  // namespace
