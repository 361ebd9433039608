// The count-down at the start of a level: "3", "2", "1", "Go", then play starts
// (`iscountStart`), which the kick controller, the aim line, the meter and the opponent wait for.
#pragma once

#include "platform/core/Component.h"

namespace game {

class CountDown : public engine::Component {
  ENGINE_COMPONENT(CountDown)
 public:
  static inline engine::Ref<CountDown> instance;
  engine::Ref<engine::GameObject> count_down;    // carries the UI text
  engine::Ref<engine::GameObject> canvas_group;  // carries the level controls' canvas group
  bool iscountStart = false;
  engine::Ref<engine::GameObject> ruskocount, beltocount;

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void start() override;

 private:
  engine::Routine countDown();
  void setControlsInput(bool on);
};

}  // namespace game
