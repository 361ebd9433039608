// The count-down at the start of a level: "3", "2", "1", "Go", then play starts
// (`iscountStart`), which the kick controller, the aim line, the meter and the opponent wait for.
//
// Contract: created with the level scene; the count-down routine starts on creation and its
// waits count game time (frozen at time scale 0): "3" at 0.5 s, "2" at 1.5 s, "1" at 2.5 s, "Go"
// at 3.5 s, and at 4.5 s the display hides and `iscountStart` becomes true for the rest of the
// scene. Until then the controls' canvas group (`canvas_group`) takes no pointer input. An
// AudioSource on the same object, if any, is played when "Go" shows (the referee's whistle).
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
  void showCount(const char* text);
  void whistle();
  // Orders the opponent's first ball from the scene's launcher, if it has one.
  void orderOpponentBall();
};

}  // namespace game
