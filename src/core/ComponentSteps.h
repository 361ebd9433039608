// The one-line steps game components take on their authored references: fire an animator's
// trigger, show or hide an object. Depends on the engine's components, animators and objects.
//
// Contract: a step is taken when the reference names an object. An empty one is reported once
// per component and field on the component that takes the step (Component::need) and the
// step is skipped; the *IfAny forms are for references a scene may leave empty on purpose and
// say nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// Fires `trigger` on the animator `anim` (the field `field` of `self`).
void fire(engine::Component& self, const engine::Ref<engine::Animator>& anim, std::string_view field, const std::string& trigger);

// Shows or hides the object `object` (the field `field` of `self`).
void setShown(engine::Component& self, const engine::Ref<engine::GameObject>& object, std::string_view field, bool shown);

// Shows or hides `object` when there is one.
void setShownIfAny(const engine::Ref<engine::GameObject>& object, bool shown);

}  // namespace game
