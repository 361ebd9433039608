// A drag's screen points carried into the kicking camera's view (see KickView.h).
#include "level_play/KickView.h"

#include <cmath>

namespace game::kick {

namespace {

glm::vec2 screenOf(const engine::CameraParams& cam, const glm::vec3& world) {
  const glm::vec3 s = engine::worldToScreen(cam, world);
  return {s.x, s.y};
}

// How many of the kicking view's pixels one pixel of the showing view stands for, between two
// points seen on one axis; 1 when the showing view puts them at one place.
float scaleBetween(float showingSpan, float kickingSpan) {
  return std::abs(showingSpan) < 1.0f ? 1.0f : kickingSpan / showingSpan;
}

}  // namespace

glm::vec2 toKickingView(const engine::CameraParams& showing, const engine::CameraParams& kicking, const glm::vec3& ball,
                        glm::vec2 p) {
  if (showing == kicking) return p;
  const glm::vec3 aim = ball + kAimFromBall;
  const glm::vec3 across{1.0f, 0.0f, 0.0f};  // a metre either side of the aim point
  const glm::vec2 ballShown = screenOf(showing, ball), ballKicked = screenOf(kicking, ball);
  const float up = scaleBetween(screenOf(showing, aim).y - ballShown.y, screenOf(kicking, aim).y - ballKicked.y);
  const float side = scaleBetween(screenOf(showing, aim + across).x - screenOf(showing, aim - across).x,
                                  screenOf(kicking, aim + across).x - screenOf(kicking, aim - across).x);
  return ballKicked + glm::vec2(side * (p.x - ballShown.x), up * (p.y - ballShown.y));
}

}  // namespace game::kick
