// The aim line: while the player drags from the ball, a line follows the pointer through the
// air in front of the goal; it stops growing and hides 2 s after it started. One per shot.
//
// Contract: `instance` is published on creation. Each frame, while the kick controller's
// `isdrag` is set, the count-down has ended, the pointer is over no UI element and no line was
// started for this shot (`islinestop` clear), the first such frame casts a 100 m ray from the
// main camera through the pointer: a hit starts the line (`islinestop` set either way). While
// drawing, each frame appends the pointer's world point at depth (-camera z - 12) in front of
// the camera ((-camera z - 8) in "Practise"), clamped to x in [-2, 2] and y in [-3, 3.3]
// metres. 2 s of game time after it started the line hides and stops growing. Other
// components clear `islinestop` (the ball reset) to allow the next shot's line.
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
