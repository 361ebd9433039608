// The settings screen ("Settings", reached from Home's SETTINGS): the music and effects volumes
// on two sliders, switches for vibration, reduced motion and larger text, and the language list.
// Every choice is stored at once through Settings (core/Settings.h) and put in effect
// (applySettings), so the screen itself keeps nothing.
//
// Contract:
//  - start() sets the sliders, the percent texts, the switches' look ("ON" on green, "OFF" on
//    the back buttons' blue) and the language's name from the store; the vibration note says
//    when the device has no motor.
//  - PreviewMusic(p) / PreviewEffects(p) (a slider moving): that bus plays at p percent now,
//    nothing stored. SetMusicVolume(p) / SetEffectsVolume(p) (the slider let go, a key step):
//    stored and applied; the effects' one plays the button sound at the new level.
//  - ToggleVibration, ToggleReduceMotion, ToggleLargeText: the switch flips, is stored and
//    applied; turning vibration on gives a kick's pulse (where there is a motor).
//  - OpenLanguages / CloseLanguages fire "Open" / "Close" on `languageWindow`;
//    ChooseLanguage(code) stores a code of the game's languages, or "system" to follow the
//    device again, marks the chosen row, shows its name and closes the window.
//  - Leaving (BACK, the back key) is levle_page's, as on the other menu screens.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class SettingsScreen : public engine::Component {
  ENGINE_COMPONENT(SettingsScreen)
 public:
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> effectsSlider;
  engine::Ref<engine::Text> musicValue;    // "80%"
  engine::Ref<engine::Text> effectsValue;  // "80%"
  engine::Ref<engine::Image> vibrationSwitch;
  engine::Ref<engine::Text> vibrationLabel;
  engine::Ref<engine::Text> vibrationNote;  // said when the device has no motor
  engine::Ref<engine::Image> motionSwitch;
  engine::Ref<engine::Text> motionLabel;
  engine::Ref<engine::Image> textSwitch;
  engine::Ref<engine::Text> textLabel;
  engine::Ref<engine::Text> languageName;        // the row's current choice
  engine::Ref<engine::Animator> languageWindow;  // "Open" and "Close" triggers
  // The list's rows in order: the system's, then the game's languages as in engine::languages().
  std::vector<engine::Ref<engine::Image>> languageRows;

  void reflect(engine::Reflector& r) override;
  void start() override;

  void PreviewMusic(int percent);
  void SetMusicVolume(int percent);
  void PreviewEffects(int percent);
  void SetEffectsVolume(int percent);
  void ToggleVibration();
  void ToggleReduceMotion();
  void ToggleLargeText();
  void OpenLanguages();
  void CloseLanguages();
  void ChooseLanguage(const std::string& code);

 private:
  void show();
  void showSwitch(engine::Image* button, engine::Text* label, bool on);
};

}  // namespace game
