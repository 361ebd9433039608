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

std::optional<bool> switchSound(engine::World& world) {
  const float v = engine::listenerVolume(world);
  if (v != 0.0f && v != 1.0f) return std::nullopt;
  const bool on = v == 0.0f;
  engine::setListenerVolume(world, on ? 1.0f : 0.0f);
  engine::setListenerPaused(world, !on);
  world.prefs().setString(keys::kSoundImag, on ? "On" : "Off");
  return on;
}

void SoundControl::start() {
  muted = true;
  if (engine::listenerVolume(world()) == 0.0f) showIcon(Off);
}

void SoundControl::TurnSound() {
  const std::optional<bool> on = switchSound(world());
  if (!on) return;
  showIcon(*on ? On : Off);
  if (*on) muted = true;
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
