// A moving object (a moving target): travels at a steady speed along its loop of points,
// wrapping from the last back to the first. Depends on the engine core and the log.
#include "level_play/travel2.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace game {

void travel2::reflect(engine::Reflector& r) {
  engine::field(r, "spawnPoints", spawnPoints);
  engine::field(r, "moveSpeed", moveSpeed);
}

void travel2::start() {
  if (spawnPoints.empty()) {
    engine::warn(gameObject().name() + ": travel2 has no spawn points; it stays where it is");
    return;
  }
  transform().setPosition(spawnPoints[0]->position());
  currentPosition = 0;
}

void travel2::update() {
  if (spawnPoints.empty()) return;
  const int n = static_cast<int>(spawnPoints.size());
  glm::vec3 pos = transform().position();
  glm::vec3 goal = spawnPoints[static_cast<size_t>(currentPosition)]->position();
  const glm::vec3 gap = goal - pos;
  if (glm::dot(gap, gap) < 1e-10f) {
    currentPosition = (currentPosition + 1) % n;
    goal = spawnPoints[static_cast<size_t>(currentPosition)]->position();
  }
  // Towards the point by at most moveSpeed x frame time, stopping on it when nearer.
  const glm::vec3 toGoal = goal - pos;
  const float distance = glm::length(toGoal);
  const float step = moveSpeed * time().deltaTime();
  transform().setPosition(distance <= step || distance == 0.0f ? goal : pos + toGoal / distance * step);
}

}  // namespace game
