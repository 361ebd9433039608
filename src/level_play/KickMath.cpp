// The kick's arithmetic (see KickMath.h).
#include "level_play/KickMath.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace game::kick {

Launch ballisticLaunch(const glm::vec3& from, const glm::vec3& to, float apex, float gravity) {
  const glm::vec3 d = to - from;
  // Up to the apex, then down from it to the aim point's height.
  const float t = std::sqrt(-2.0f * apex / gravity) + std::sqrt(2.0f * (d.y - apex) / gravity);
  const float up = std::sqrt(-2.0f * gravity * apex);
  return Launch{glm::vec3(d.x / t, up, d.z / t), t};
}

glm::vec3 dragForce(const glm::vec3& dragStart, const glm::vec3& dragEnd, float elapsedSeconds) {
  glm::vec3 v = (dragEnd - dragStart) * 1.8f;
  v.z = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return v / elapsedSeconds;
}

}  // namespace game::kick
