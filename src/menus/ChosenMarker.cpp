// The marker of a stored choice.
#include "menus/ChosenMarker.h"

#include "platform/core/GameObject.h"
#include "platform/store/PrefStore.h"

namespace game {

// Turns the marker on or off by comparing a stored int with `value`; polling in `update` means a
// new choice needs no notification.
void ChosenMarker::reflect(engine::Reflector& r) {
  engine::field(r, "key", key);
  engine::field(r, "value", value);
  engine::field(r, "marker", marker);
}

void ChosenMarker::update() {
  if (auto* m = need(marker, "marker")) m->setActive(prefs().getInt(key) == value);
}

}  // namespace game
