// The back key, scene buttons by build index and the store-page button of the menu screens.
// Depends on the engine (input, scenes, time, the store, UI buttons), the store keys, MyReward (the exit
// question), the music player (BGSoundScript), Sound (effect 8) and the debug log.
#include "menus/levle_page.h"

#include "core/PrefKeys.h"
#include "menus/BGSoundScript.h"
#include "menus/MyReward.h"
#include "menus/Sound.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

void levle_page::reflect(engine::Reflector& r) {
  engine::field(r, "storeUrl", storeUrl);
  engine::field(r, "backKey", backKey);
  engine::field(r, "backButtons", backButtons);
  engine::method(r, "SceneChange", this, &levle_page::SceneChange);
  engine::method(r, "MoreGames", this, &levle_page::MoreGames);
}

void levle_page::update() {
  if (!input().backPressed()) return;
  if (backKey) {
    back();
    return;
  }
  for (auto& ref : backButtons) {
    if (auto* button = ref.get(); button && button->isClickableButton()) {
      button->click();
      return;
    }
  }
}

void levle_page::back() {
  const std::string& scene = scenes().activeSceneName();
  if (scene == "Home") {
    MyReward* reward = MyReward::instance.get();
    if (!reward) {
      warnMissing("MyReward.instance");
      return;
    }
    if (!reward->isreward) {
      reward->Exit();
      return;
    }
    if (reward->bagWaiting()) return;  // a paid bag stays until its card is claimed
  } else if (scene == "LevelMode1" || scene == "LevelMode2") {
    scenes().loadScene("Mode");
    return;
  }
  BGSoundScript::setVolume(1.0f);
  scenes().loadScene("Home");
}

void levle_page::SceneChange(int scene) {
  scenes().loadScene(scene);
  prefs().setInt(keys::kModeNo, scene);
  time().setTimeScale(1.0f);
  Sound::play(Effect::Button);
}

void levle_page::MoreGames() {
  if (storeUrl.empty()) {
    warnMissing("storeUrl");
    return;
  }
  scenes().openUrl(storeUrl);
}

}  // namespace game
