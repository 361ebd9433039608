// The sound on/off button (the listener's volume and pause, remembered under "soundImag"), the
// holder object kept across scene loads, and the quit button's target. Depends on the engine
// core, the audio listener, the UI image, the preference store, the game's keys and the log.
#include "menus/SoundControl.h"

#include "core/PrefKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

void SoundControl::reflect(engine::Reflector& r) {
  engine::field(r, "soundImg", soundImg);
  engine::field(r, "On", On);
  engine::field(r, "Off", Off);
  engine::method(r, "TurnSound", this, &SoundControl::TurnSound);
}

void SoundControl::start() { muted = true; }

void SoundControl::TurnSound() {
  const float v = engine::listenerVolume(world());
  if (v == 0.0f) {
    engine::setListenerVolume(world(), 1.0f);
    engine::setListenerPaused(world(), false);
    prefs().setString(keys::kSoundImag, "On");
    showIcon(On);
    muted = true;
  } else if (v == 1.0f) {
    engine::setListenerVolume(world(), 0.0f);
    engine::setListenerPaused(world(), true);
    prefs().setString(keys::kSoundImag, "Off");
    showIcon(Off);
  }
}

void SoundControl::showIcon(const std::string& sprite) {
  if (auto* image = need(soundImg, "soundImg")) image->sprite = sprite;
}

void SoundSound::reflect(engine::Reflector& r) { engine::method(r, "BtnChooser", this, &SoundSound::BtnChooser); }

void SoundSound::start() {
  if (!Instance) {
    Instance = ref<SoundSound>();
  } else if (Instance.get() != this) {
    world().destroy(gameObject());
  }
  world().dontDestroyOnLoad(gameObject());
}

void SoundSound::BtnChooser(int /*index*/) {}

void ApplicationManager::reflect(engine::Reflector& r) { engine::method(r, "Quit", this, &ApplicationManager::Quit); }

void ApplicationManager::Quit() { world().quit(); }

}  // namespace game
