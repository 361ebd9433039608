// The arithmetic of a kick, free of scenes: the ballistic launch onto an aim point and the
// force of a drag. The kick controller and the opponent's launcher call these.
//
// Units: metres, seconds, metres per second; gravity is the vertical acceleration (negative
// downwards).
#pragma once

#include <glm/vec3.hpp>

namespace game::kick {

// A launch: the velocity to give the ball, and the time it takes to reach the aim point.
struct Launch {
  glm::vec3 velocity{0.0f};
  float timeToTarget = 0.0f;
};

// The launch from `from` that rises `apex` metres (> 0) above the start and comes down onto
// `to`, under `gravity` (< 0). The aim point must lie below the apex (to.y - from.y < apex):
// otherwise no such flight exists and the figures are not numbers.
Launch ballisticLaunch(const glm::vec3& from, const glm::vec3& to, float apex, float gravity);

// The drag kick's force before the level's strength factor: the drag from `dragStart` to
// `dragEnd` (world points at the ball's depth) stretched by 1.8, with its forward (z) part
// replaced by the stretched drag's whole length, so every drag kicks towards the goal, divided
// by the seconds since the press (> 0): a quicker drag kicks harder.
glm::vec3 dragForce(const glm::vec3& dragStart, const glm::vec3& dragEnd, float elapsedSeconds);

}  // namespace game::kick
