// A fixed target: when the player's ball hits it, the target's animation floats up and a copy
// of the floating-text template shows the shot's points (" + N", on its label and the label's
// shadow) above it for a moment.
// Depends on the engine core, the animator, the 3D text, the contact data and the kick
// controller (`targetshowcount`).
#include "level_play/TargetScript.h"

#include <string>
#include <vector>

#include "level_play/throwManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/graphics/TextMesh.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

namespace game {

void TargetScript::reflect(engine::Reflector& r) {
  engine::field(r, "floatingText", floatingText);
  engine::field(r, "floatAnim", floatAnim);
}

void TargetScript::onCollisionEnter(const engine::Collision& c) {
  if (!c.gameObject || !c.gameObject->compareTag("Player")) return;
  engine::GameObject* templ = floatingText.get();
  if (!templ) return;
  if (auto* a = need(floatAnim, "floatAnim")) a->SetTrigger("isfloatup");
  engine::GameObject& copy = world().instantiate(*templ, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The label and any shadow under it read the same points.
  std::vector<engine::TextMesh*> texts;
  copy.getComponentsInChildren(texts, true);
  if (texts.empty()) engine::warn(gameObject().name() + ": the floating-text template carries no TextMesh");
  for (engine::TextMesh* text : texts) text->text = " + " + std::to_string(throwManager::instance->targetshowcount);
  world().destroy(copy, kFloatingTextSeconds);
}

}  // namespace game
