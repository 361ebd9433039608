// Click to move: goes in a straight line at constant speed to the point clicked on any collider.
// Depends on the engine core, input, the camera and physics ray casts.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace game {

class cube : public engine::Component {
  ENGINE_COMPONENT(cube)
 public:
  float speed = 10.0f;
  glm::vec3 target{0.0f};
  bool ismove = false;
  glm::vec3 lookatTarget{0.0f};

  void reflect(engine::Reflector& r) override;
  void update() override;
};

}  // namespace game
