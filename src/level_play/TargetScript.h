// A fixed target: when the player's ball hits it, floating text shows the shot's points.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

class TargetScript : public engine::Component {
  ENGINE_COMPONENT(TargetScript)
 public:
  engine::Ref<engine::GameObject> floatingText;  // template carrying a 3D text; may be empty
  engine::Ref<engine::Animator> floatAnim;

  void reflect(engine::Reflector& r) override;
  void onCollisionEnter(const engine::Collision& c) override;
};

}  // namespace game
