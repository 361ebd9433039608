// Shows a random number of breakable objects (its children) or hides them, at each press of
// its on-screen button.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class Destructor : public engine::Component {
  ENGINE_COMPONENT(Destructor)
 public:
  static inline engine::Ref<Destructor> instance;
  int maxdest = 5;
  bool isEnabeldest = false;

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void Button_des();
  void ChangeCounter();
  void Call_destructor(int dis_count);
  void Disable();

 private:
  std::vector<engine::Ref<engine::GameObject>> destrarray;
  int counter = 0;
};

}  // namespace game
