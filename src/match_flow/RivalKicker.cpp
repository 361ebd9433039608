// The rival on show (see RivalKicker.h).
#include "match_flow/RivalKicker.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "match_flow/BallLauncher.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void RivalKicker::reflect(engine::Reflector& r) {
  engine::field(r, "standBack", standBack);
  engine::field(r, "standAside", standAside);
  engine::field(r, "trigger", trigger);
}

void RivalKicker::update() {
  BallLauncher* launcher = BallLauncher::instance.get();
  if (!launcher) return;
  const engine::Rigidbody* ball = launcher->ball.get();
  if (!ball || ball == last_) return;
  last_ = ball;
  ++kicks_;
  const glm::vec3 at = ball->gameObject().transform().position();
  glm::vec3 aim = at + glm::vec3(0.0f, 0.0f, 1.0f);
  if (!launcher->target.empty()) {
    if (const engine::Transform* t = launcher->target.front().get()) aim = t->position();
  }
  glm::vec3 along{aim.x - at.x, 0.0f, aim.z - at.z};
  if (glm::length(along) < 1e-4f) along = {0.0f, 0.0f, 1.0f};
  along = glm::normalize(along);
  glm::vec3 aside{along.z, 0.0f, -along.x};                                 // to the right of the line
  if (glm::dot(aside, glm::vec3(at.x, 0.0f, 0.0f)) < 0.0f) aside = -aside;  // the outer side
  engine::Transform& me = transform();
  me.setPosition(glm::vec3(at.x, 0.0f, at.z) - along * standBack + aside * standAside);
  me.setRotation(glm::angleAxis(std::atan2(along.x, along.z), glm::vec3(0.0f, 1.0f, 0.0f)));  // +Z along the line
  if (auto* anim = getComponent<engine::Animator>()) anim->SetTrigger(trigger);
}

}  // namespace game
