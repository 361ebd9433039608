// A crowd figure: finds its animator when the scene starts; the kick controller fires
// "human1anim" on it when a shot scores. Depends on the engine's animator only.
#include "level_play/Human.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace game {

void Human::start() {
  Human1Anim = engine::Ref<engine::Animator>();
  if (auto* anim = getComponent<engine::Animator>()) Human1Anim = anim->ref<engine::Animator>();
}

}  // namespace game
