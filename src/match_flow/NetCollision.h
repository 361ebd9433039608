// The net sensor: counts the opponent's goals when its ball (tag "ball") touches the net.
//
// Contract: start() publishes `instance`. A contact counts when no goal was counted in the last
// 2 s (`isgreen`) and no miss in the last 2 s (`RedCollision::isred`); waits are game time.
// `other_greencounter` starts at its authored value and is reset by the series result and by
// continuing by video.
#pragma once

#include "platform/core/Component.h"

namespace game {

class NetCollision : public engine::Component {
  ENGINE_COMPONENT(NetCollision)
 public:
  static inline engine::Ref<NetCollision> instance;
  int other_greencounter = 0;  // authored start value
  bool isgreen = false;

  void reflect(engine::Reflector& r) override;
  void start() override;
  void onCollisionEnter(const engine::Collision& c) override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void touched(engine::GameObject& other);
  engine::Routine clearGreen();
};

}  // namespace game
