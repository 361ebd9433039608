// The chosen ball ("PreferedBall") shown among the ball models of a level scene (the children
// of this object); level components read it through `instance`.
//
// Contract: on creation the children become `models`, all hidden but models[selectionIndex];
// `instance` is published. A stored index outside the models shows the first ball and reads as
// 0, with one warning (see ModelChoice.h).
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class Ball_select : public engine::Component {
  ENGINE_COMPONENT(Ball_select)
 public:
  static inline engine::Ref<Ball_select> instance;
  std::vector<engine::Ref<engine::GameObject>> models;
  int selectionIndex = -1;

  void awake() override;

 private:
  bool warnedIndex_ = false;
};

}  // namespace game
