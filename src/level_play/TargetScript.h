// A fixed target: when the player's ball hits it, floating text shows the shot's points.
//
// Contract: reacts in its collision handler to objects tagged "Player" only, and only when the
// floating-text template is set. The copy of the template is made at the target's position with
// no rotation, its first TextMesh shows " + " and the kick controller's `targetshowcount`, and
// it is destroyed kFloatingTextSeconds of game time later.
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
  static constexpr float kFloatingTextSeconds = 2.0f;  // life of a floating text

  void reflect(engine::Reflector& r) override;
  void onCollisionEnter(const engine::Collision& c) override;
};

}  // namespace game
