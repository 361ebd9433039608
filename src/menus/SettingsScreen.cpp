// The settings screen (see SettingsScreen.h). Depends on the engine (UI, slider, animator, audio
// buses, haptics), the settings and vibration of core, and Sound for the effects' sample.
#include "menus/SettingsScreen.h"

#include <string_view>

#include "core/Settings.h"
#include "core/Vibration.h"
#include "menus/Sound.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Haptics.h"
#include "platform/lang/Language.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiComponents.h"

namespace game {

namespace {

// The menus' look (docs/menus.md): a switch that is on is the primary green, one that is off and a
// language not chosen are the back buttons' blue, the chosen language is gold.
constexpr glm::vec4 kOnColor{0x1E / 255.0f, 0x7B / 255.0f, 0x45 / 255.0f, 1.0f};      // #1E7B45, the buttons' green
constexpr glm::vec4 kOffColor{0x1E / 255.0f, 0x4D / 255.0f, 0x7A / 255.0f, 1.0f};     // #1E4D7A
constexpr glm::vec4 kChosenColor{0xFF / 255.0f, 0xC8 / 255.0f, 0x3D / 255.0f, 1.0f};  // #FFC83D
constexpr glm::vec4 kDarkText{0x0E / 255.0f, 0x22 / 255.0f, 0x38 / 255.0f, 1.0f};     // #0E2238
constexpr std::string_view kSystemName = "Device language";

std::string percentText(int percent) { return std::to_string(percent) + "%"; }

}  // namespace

void SettingsScreen::reflect(engine::Reflector& r) {
  engine::field(r, "musicSlider", musicSlider);
  engine::field(r, "effectsSlider", effectsSlider);
  engine::field(r, "musicValue", musicValue);
  engine::field(r, "effectsValue", effectsValue);
  engine::field(r, "vibrationSwitch", vibrationSwitch);
  engine::field(r, "vibrationLabel", vibrationLabel);
  engine::field(r, "vibrationNote", vibrationNote);
  engine::field(r, "motionSwitch", motionSwitch);
  engine::field(r, "motionLabel", motionLabel);
  engine::field(r, "textSwitch", textSwitch);
  engine::field(r, "textLabel", textLabel);
  engine::field(r, "languageName", languageName);
  engine::field(r, "languageWindow", languageWindow);
  engine::field(r, "languageRows", languageRows);
  engine::method(r, "PreviewMusic", this, &SettingsScreen::PreviewMusic);
  engine::method(r, "SetMusicVolume", this, &SettingsScreen::SetMusicVolume);
  engine::method(r, "PreviewEffects", this, &SettingsScreen::PreviewEffects);
  engine::method(r, "SetEffectsVolume", this, &SettingsScreen::SetEffectsVolume);
  engine::method(r, "ToggleVibration", this, &SettingsScreen::ToggleVibration);
  engine::method(r, "ToggleReduceMotion", this, &SettingsScreen::ToggleReduceMotion);
  engine::method(r, "ToggleLargeText", this, &SettingsScreen::ToggleLargeText);
  engine::method(r, "OpenLanguages", this, &SettingsScreen::OpenLanguages);
  engine::method(r, "CloseLanguages", this, &SettingsScreen::CloseLanguages);
  engine::method(r, "ChooseLanguage", this, &SettingsScreen::ChooseLanguage);
}

void SettingsScreen::start() {
  const Settings settings(prefs());
  if (auto* s = need(musicSlider, "musicSlider")) s->setValue(settings.musicVolume() / 100.0f);
  if (auto* s = need(effectsSlider, "effectsSlider")) s->setValue(settings.effectsVolume() / 100.0f);
  show();
}

void SettingsScreen::PreviewMusic(int percent) {
  engine::audioOf(world()).setBusVolume(engine::audio::Bus::Music, percent / 100.0f);
  if (auto* t = musicValue.get()) t->text = percentText(percent);
}

void SettingsScreen::PreviewEffects(int percent) {
  engine::audioOf(world()).setBusVolume(engine::audio::Bus::Effects, percent / 100.0f);
  if (auto* t = effectsValue.get()) t->text = percentText(percent);
}

void SettingsScreen::SetMusicVolume(int percent) {
  Settings(prefs()).setMusicVolume(percent);
  applySettings(world());
  show();
}

void SettingsScreen::SetEffectsVolume(int percent) {
  Settings(prefs()).setEffectsVolume(percent);
  applySettings(world());
  show();
  Sound::play(Effect::Button);  // how loud the effects now are
}

void SettingsScreen::ToggleVibration() {
  Settings settings(prefs());
  settings.setVibration(!settings.vibration());
  if (settings.vibration()) vibrate(world(), Buzz::Kick);  // what it feels like
  show();
}

void SettingsScreen::ToggleReduceMotion() {
  Settings settings(prefs());
  settings.setReduceMotion(!settings.reduceMotion());
  applySettings(world());
  show();
}

void SettingsScreen::ToggleLargeText() {
  Settings settings(prefs());
  settings.setLargeText(!settings.largeText());
  applySettings(world());
  show();
}

void SettingsScreen::OpenLanguages() {
  if (auto* w = need(languageWindow, "languageWindow")) w->SetTrigger("Open");
  Sound::play(Effect::Button);
}

void SettingsScreen::CloseLanguages() {
  if (auto* w = need(languageWindow, "languageWindow")) w->SetTrigger("Close");
  Sound::play(Effect::Button);
}

void SettingsScreen::ChooseLanguage(const std::string& code) {
  Settings settings(prefs());
  settings.setLanguage(code == "system" ? std::string() : code);
  applyLanguage(world(), settings.language());
  show();
  CloseLanguages();
}

void SettingsScreen::showSwitch(engine::Image* button, engine::Text* label, bool on) {
  if (button) button->color = on ? kOnColor : kOffColor;
  if (label) label->text = on ? engine::shown("ON") : engine::shown("OFF");
}

void SettingsScreen::show() {
  const Settings settings(prefs());
  if (auto* t = musicValue.get()) t->text = percentText(settings.musicVolume());
  if (auto* t = effectsValue.get()) t->text = percentText(settings.effectsVolume());
  showSwitch(vibrationSwitch.get(), vibrationLabel.get(), settings.vibration());
  showSwitch(motionSwitch.get(), motionLabel.get(), settings.reduceMotion());
  showSwitch(textSwitch.get(), textLabel.get(), settings.largeText());
  if (auto* note = vibrationNote.get()) {
    note->text = engine::hapticsOf(world()).available() ? engine::shown("On kicks, goals and saves")
                                                        : engine::shown("This device cannot vibrate");
  }
  const std::string code = settings.language();
  std::string_view name = kSystemName;
  const std::vector<engine::LanguageInfo>& languages = engine::languages();
  for (const engine::LanguageInfo& l : languages)
    if (l.code == code) name = l.nativeName;
  if (auto* t = languageName.get()) t->text = std::string(name);
  for (size_t i = 0; i < languageRows.size(); ++i) {
    const bool chosen = i == 0 ? code.empty() : i - 1 < languages.size() && languages[i - 1].code == code;
    engine::Image* row = languageRows[i].get();
    if (!row) continue;
    row->color = chosen ? kChosenColor : kOffColor;
    // Dark on gold, white on blue, as everywhere in the menus.
    if (auto* label = row->gameObject().getComponentInChildren<engine::Text>(true)) {  // the list may be hidden
      label->color = chosen ? kDarkText : glm::vec4(1.0f);
      label->shadow = !chosen;
    }
  }
}

}  // namespace game
