// Throw of the object under the pointer: the world-space movement of the pointer between press
// and release, per second, times `factor`, pushes the object; nothing brings it back.
// Depends on the engine core, the camera and physics.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace game {

class ballJava : public engine::Component {
  ENGINE_COMPONENT(ballJava)
 public:
  float factor = 90.0f;
  float startTime = 0.0f;
  glm::vec3 startPos{0.0f};
  glm::vec3 initialpos{0.0f};
  glm::vec3 com{0.0f};

  // Throws that applied a force; for the HUD.
  int throws = 0;

  void reflect(engine::Reflector& r) override;
  void start() override;
  void onMouseDown() override;
  void onMouseUp() override;

 private:
  // The pointer as a world point at 1.5 times the object's depth from the camera.
  glm::vec3 pointerInWorld() const;
  bool pressed_ = false;  // pressed on this object, not on the user interface
};

}  // namespace game
