// LineRenderer: a camera-facing ribbon through a list of world points (the aim line).
// Depends on the engine core and the debug log.
//
// Contract:
//  - `positions` are world-space points in metres, drawn in order as one ribbon of `width`
//    metres; fewer than two points draw nothing. Drawn while enabled on an active object.
//  - setPosition / position with an index outside the list are a warning on the diagnostics
//    channel and change nothing (position() then reads (0, 0, 0)): the game goes on.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

class LineRenderer : public Component {
  ENGINE_COMPONENT(LineRenderer)
 public:
  bool onlyDrawn() const override { return true; }
  std::vector<glm::vec3> positions;  // world space, metres
  float width = 0.05f;               // metres
  glm::vec4 color{1.0f};

  void reflect(Reflector& r) override;

  // Resizes the list; new points are (0, 0, 0). A negative count empties it.
  void setPositionCount(int n);
  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPosition(int index, const glm::vec3& p);
  glm::vec3 position(int index) const;
  void setPositions(const std::vector<glm::vec3>& points) { positions = points; }
};

}  // namespace engine
