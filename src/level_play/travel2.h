// A moving object: travels along a loop of points at a steady speed.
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
