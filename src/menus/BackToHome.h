// The way back to "Home" from a menu screen that has no other: the back key (once per press)
// and the screen's back button (GoHome) load "Home".
#pragma once

#include "platform/core/Component.h"

namespace game {

class BackToHome : public engine::Component {
  ENGINE_COMPONENT(BackToHome)
 public:
  void reflect(engine::Reflector& r) override;
  void update() override;
  void GoHome();
};

}  // namespace game
