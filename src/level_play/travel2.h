// A moving object: travels along a loop of points at a steady speed.
//
// Contract: start() puts the object on spawnPoints[0]. Each frame, once the object sits on the
// point it approaches (squared distance below 1e-10), it turns to the next one (after the last,
// the first); then it moves towards that point by at most moveSpeed x frame time (game time),
// stopping on the point when it is nearer. One point: it stays there.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class travel2 : public engine::Component {
  ENGINE_COMPONENT(travel2)
 public:
  std::vector<engine::Ref<engine::Transform>> spawnPoints;  // at least one
  float moveSpeed = 1.0f;                                   // metres per second
  int currentPosition = 0;

  void reflect(engine::Reflector& r) override;
  void start() override;
  void update() override;
};

}  // namespace game
