// The released level number of the button-list menu. Depends on the store and its keys.
#include "menus/ButtonSetting.h"

#include "core/PrefKeys.h"
#include "platform/store/PrefStore.h"

namespace game {

void ButtonSetting::reflect(engine::Reflector& r) {
  engine::field(r, "releasedLevel", releasedLevel);
  engine::method(r, "ButtonNextLevel", this, &ButtonSetting::ButtonNextLevel);
}

void ButtonSetting::awake() {
  if (prefs().hasKey(keys::kLevel)) releasedLevelStatic = prefs().getInt(keys::kLevel);
}

void ButtonSetting::ButtonNextLevel() {
  if (prefs().getInt(keys::kLevel) >= releasedLevel) return;
  prefs().setInt(keys::kLevel, releasedLevel);
  releasedLevelStatic = releasedLevel;
}

}  // namespace game
