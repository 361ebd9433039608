// The mode screen: the mode buttons and the run's mode number. Depends on the engine (scenes,
// keeping an object across loads), Sound (effect 8) and the debug log.
#include "menus/ModeScript.h"

#include <string>

#include "menus/Sound.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace game {

void ModeScript::reflect(engine::Reflector& r) { engine::method(r, "ModeClick", this, &ModeScript::ModeClick); }

void ModeScript::start() {
  modecounting = 0;
  if (!kept_) {
    kept_ = ref<ModeScript>();
    world().dontDestroyOnLoad(gameObject());
  }
}

void ModeScript::ModeClick(int i) {
  if (i != 1 && i != 2) {
    engine::warn(engine::concat("ModeScript: there is no level list for mode ", i, "; the mode stays ", modecounting));
    return;
  }
  scenes().loadScene("LevelMode" + std::to_string(i));
  modecounting = i;
  Sound::play(Effect::Button);
}

}  // namespace game
