// The one-line steps on authored references (see ComponentSteps.h).
#include "core/ComponentSteps.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace game {

void fire(engine::Component& self, const engine::Ref<engine::Animator>& anim, std::string_view field,
          const std::string& trigger) {
  if (auto* a = self.need(anim, field)) a->SetTrigger(trigger);
}

void setShown(engine::Component& self, const engine::Ref<engine::GameObject>& object, std::string_view field, bool shown) {
  if (auto* o = self.need(object, field)) o->setActive(shown);
}

void setShownIfAny(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (auto* o = object.get()) o->setActive(shown);
}

}  // namespace game
