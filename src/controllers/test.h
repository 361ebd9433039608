// Drag an object over the ground under the pointer, then fling it with the pointer's last
// movement. Depends on the engine core, input, the camera and physics.
#pragma once

#include "platform/core/Component.h"

namespace game {

class test : public engine::Component {
  ENGINE_COMPONENT(test)
 public:
  bool move = false;

  // Flings so far; for the HUD.
  int flings = 0;

  void update() override;
  void onMouseUp() override;
};

}  // namespace game
