// The label of a value (see ValueLabel.h): every frame, the label is shown exactly while the
// value's text is not empty. Depends on the engine core and the UI's Text.
#include "match_flow/ValueLabel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"

namespace game {

void ValueLabel::reflect(engine::Reflector& r) {
  engine::field(r, "value", value);
  engine::field(r, "label", label);
}

void ValueLabel::update() {
  engine::Text* text = value.get();
  engine::GameObject* shown = label.get();
  if (!text || !shown) return;
  const bool wanted = !text->text.empty();
  if (shown->activeSelf() != wanted) shown->setActive(wanted);
}

}  // namespace game
