// The magic-ball effect follower: keeps the effect object on the selected ball.
//
// Contract: each physics step, with k = Ball_select::instance->selectionIndex, the point aimed
// at becomes target[k] + offset for k 0, 1 or 2, and the object moves that way by the fraction
// clamp(smoothing x step, 0, 1) of the distance left. The balls past the third (the shop sells
// more) have no target of their own: they are followed through target[0], which stands at the
// same place since every ball model sits at the centre of the one kicked ball. A k below 0
// (no ball chosen yet) keeps the last point.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace game {

class magicball : public engine::Component {
  ENGINE_COMPONENT(magicball)
 public:
  std::vector<engine::Ref<engine::Transform>> target;  // the selectable balls, in selection order
  glm::vec3 offset{0.0f};
  float smoothing = 5.0f;
  glm::vec3 targetpos{0.0f};

  void reflect(engine::Reflector& r) override;
  void fixedUpdate() override;
};

}  // namespace game
