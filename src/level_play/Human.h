// A crowd figure: cheers (trigger "human1anim") when the kick controller calls the crowd
// (throwManager::HumanAnimCAll). Its animator is looked up on the same object when the scene
// starts; a figure without one cheers silently.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

class Human : public engine::Component {
  ENGINE_COMPONENT(Human)
 public:
  engine::Ref<engine::Animator> Human1Anim;  // looked up on the same object when the scene starts
  void start() override;
};

}  // namespace game
