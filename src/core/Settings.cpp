// The player's settings over the store, and putting them in effect (see Settings.h). Depends on
// the store, the audio device (the buses), the UI preferences and the game's keys.
#include "core/Settings.h"

#include <algorithm>

#include "core/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/lang/Language.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiPreferences.h"

namespace game {

namespace {

int readPercent(const engine::PrefStore& store, std::string_view key) {
  const int v = store.getInt(key, 100);
  return v >= 0 && v <= 100 ? v : 100;
}

// A switch stored as 0 or 1; anything else reads as its default.
bool readSwitch(const engine::PrefStore& store, std::string_view key, bool byDefault) {
  const int v = store.getInt(key, byDefault ? 1 : 0);
  return v == 0 || v == 1 ? v == 1 : byDefault;
}

}  // namespace

int Settings::musicVolume() const { return readPercent(store_, keys::kMusicVolume); }
int Settings::effectsVolume() const { return readPercent(store_, keys::kEffectsVolume); }
bool Settings::vibration() const { return readSwitch(store_, keys::kVibration, true); }
bool Settings::reduceMotion() const { return readSwitch(store_, keys::kReduceMotion, false); }
bool Settings::largeText() const { return readSwitch(store_, keys::kLargeText, false); }

std::string Settings::language() const {
  std::string code = store_.getString(keys::kLanguage);
  return engine::isLanguage(code) ? code : std::string();
}

void Settings::setMusicVolume(int percent) { store_.setInt(keys::kMusicVolume, std::clamp(percent, 0, 100)); }
void Settings::setEffectsVolume(int percent) { store_.setInt(keys::kEffectsVolume, std::clamp(percent, 0, 100)); }
void Settings::setVibration(bool on) { store_.setInt(keys::kVibration, on ? 1 : 0); }
void Settings::setReduceMotion(bool on) { store_.setInt(keys::kReduceMotion, on ? 1 : 0); }
void Settings::setLargeText(bool on) { store_.setInt(keys::kLargeText, on ? 1 : 0); }

void Settings::setLanguage(std::string_view code) {
  if (code.empty()) store_.erase(keys::kLanguage);
  else if (engine::isLanguage(code)) store_.setString(keys::kLanguage, code);
}

void applySettings(engine::World& world) {
  const Settings settings(world.prefs());
  engine::audio::AudioDevice& audio = engine::audioOf(world);
  audio.setBusVolume(engine::audio::Bus::Music, settings.musicVolume() / 100.0f);
  audio.setBusVolume(engine::audio::Bus::Effects, settings.effectsVolume() / 100.0f);
  engine::UiPreferences& ui = engine::uiPreferences(world);
  ui.textScale = settings.textScale();
  ui.reduceMotion = settings.reduceMotion();
  // The language is not put in effect here: at the start the runner chooses it (--lang for the
  // run, else the stored choice, else the system's), and the settings screen hands a new choice
  // to applyLanguage itself.
}

void applyLanguage(engine::World& /*world*/, std::string_view code) {
  // "" follows the system's preferred languages again; a code the catalogues do not hold
  // cannot reach here (Settings::setLanguage keeps only the game's languages).
  engine::setLanguage(code);
}

}  // namespace game
