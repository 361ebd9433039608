// The magic-ball effect follower: keeps the effect object on the selected ball.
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
