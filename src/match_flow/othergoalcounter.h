// The attempt sensor: a trigger volume behind the opponent's kick that counts the opponent's
// attempts when its ball leaves the volume.
#pragma once

#include "platform/core/Component.h"

namespace game {

class othergoalcounter : public engine::Component {
  ENGINE_COMPONENT(othergoalcounter)
 public:
  static inline engine::Ref<othergoalcounter> instance;
  int other_goalcounter = -1;
  bool is_OtherGoal = false;

  void awake() override;
  void start() override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
