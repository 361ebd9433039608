// The miss sensor: on each miss surface beside and behind the goal. Counts the opponent's
// misses and lights the attempt red, once per ball the launcher orders.
//
// Contract: reacts to a contact (collision or trigger) of an object tagged "ball" while the
// launcher's `isredbool` is clear; the launcher (`BallLauncher::instance`) is part of the scene
// and used through `->`. The counters are static: shared by every miss surface of the scene and
// reset by the launcher's scene start, the series result and continuing by video. Waits are game
// time: `isred` clears 2 s after a miss, the miss is counted 0.3 s after the contact.
#pragma once

#include "platform/core/Component.h"

namespace game {

class RedCollision : public engine::Component {
  ENGINE_COMPONENT(RedCollision)
 public:
  static inline int other_redcounter = 0;
  static inline bool isred = false;

  void onCollisionEnter(const engine::Collision& c) override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void touched(engine::GameObject& other);
  engine::Routine clearRed();
  engine::Routine countMiss();
};

}  // namespace game
