// A breakable object: plays its break animation ("isdest") when the ball touches it and
// starts the kick controller's ball reset.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

class DestAnim : public engine::Component {
  ENGINE_COMPONENT(DestAnim)
 public:
  engine::Ref<engine::Animator> dest_anim;
  bool destfalse = false;

  void reflect(engine::Reflector& r) override;
  void onCollisionEnter(const engine::Collision& c) override;

 private:
  engine::Routine clearDestFalse();
};

}  // namespace game
