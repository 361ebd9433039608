// The aim line: while the player drags from the ball, a line follows the pointer through the
// air in front of the goal; it stops growing and hides 2 s after it started. One per shot.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {
class LineRenderer;
}

namespace game {

class Line : public engine::Component {
  ENGINE_COMPONENT(Line)
 public:
  static inline engine::Ref<Line> instance;
  std::vector<glm::vec3> pointsList;
  engine::Ref<engine::LineRenderer> lineRenderer;
  bool isMousePressed = false;
  glm::vec3 mousePos{0.0f};
  glm::vec3 lastPos{0.0f};
  bool islinestop = false;

  void awake() override;
  void update() override;

 private:
  engine::Routine lineFade();
};

}  // namespace game
