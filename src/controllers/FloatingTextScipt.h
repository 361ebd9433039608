// A text that lifts itself by an offset when it starts and removes itself after a delay.
// Depends on the engine core.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace game {

class FloatingTextScipt : public engine::Component {
  ENGINE_COMPONENT(FloatingTextScipt)
 public:
  float DestroyTime = 3.0f;
  glm::vec3 offset{0.0f, 2.0f, 0.0f};

  void reflect(engine::Reflector& r) override;
  void start() override;
};

}  // namespace game
