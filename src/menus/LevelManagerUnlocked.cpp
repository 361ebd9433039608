// The released-level lock of a button-list menu button. Depends on the engine (the store, UI),
// the released number (ButtonSetting), the store keys and the debug log.
#include "menus/LevelManagerUnlocked.h"

#include "core/PrefKeys.h"
#include "menus/ButtonSetting.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

void LevelManagerUnlocked::reflect(engine::Reflector& r) {
  engine::field(r, "level", level);
  engine::field(r, "image", image);
  engine::field(r, "modestartext", modestartext);
  engine::method(r, "Level_Select", this, &LevelManagerUnlocked::Level_Select);
}

void LevelManagerUnlocked::start() {
  instance = ref<LevelManagerUnlocked>();
  const bool locked = ButtonSetting::releasedLevelStatic < level;
  if (auto* button = getComponent<engine::Button>()) button->interactable = !locked;
  if (auto* overlay = image.get()) overlay->gameObject().setActive(locked);
}

void LevelManagerUnlocked::update() {
  const int count = prefs().getInt(keys::kCountForMode);
  if (auto* text = modestartext.get()) text->setText(std::to_string(count));
  engine::Debug::Log("modestars ", count);
}

void LevelManagerUnlocked::Level_Select(const std::string& _level) {
  LevelString = _level;
  scenes().loadScene(_level);
}

}  // namespace game
