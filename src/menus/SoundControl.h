// The sound on/off button: switches the whole game's audio through the listener volume and
// remembers the choice under "soundImag".
//
// Contract: TurnSound() (the button's handler) reads the listener volume: 0 turns sound on
// (volume 1, unpaused, "soundImag" = "On", icon `On`), 1 turns it off (volume 0, paused,
// "Off", icon `Off`), any other value changes nothing. The music player's own volume is not
// touched. Nothing reads "soundImag" at launch: every run starts with sound on. The listener
// keeps its state across scenes, so a button that starts while sound is off (switched off by M
// in another screen, SoundKey.h) shows `Off`; otherwise it shows the picture authored for it.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace engine {
class Image;
class World;
}  // namespace engine

namespace game {

// The game's one sound switch, as TurnSound() works it (the listener and "soundImag"): true
// when sound is now on, false when off, nullopt (nothing changed) for a listener volume that is
// neither 0 nor 1.
std::optional<bool> switchSound(engine::World& world);

class SoundControl : public engine::Component {
  ENGINE_COMPONENT(SoundControl)
 public:
  bool muted = false;
  engine::Ref<engine::Image> soundImg;
  std::string On = "sound_on";
  std::string Off = "sound_off";

  void reflect(engine::Reflector& r) override;
  void start() override;
  void TurnSound();

 private:
  void showIcon(const std::string& sprite);
};

// A holder object that survives scene loads (the first one only).
class SoundSound : public engine::Component {
  ENGINE_COMPONENT(SoundSound)
 public:
  static inline engine::Ref<SoundSound> Instance;
  void reflect(engine::Reflector& r) override;
  void start() override;
  void BtnChooser(int index);
};

// A button target that ends the application.
class ApplicationManager : public engine::Component {
  ENGINE_COMPONENT(ApplicationManager)
 public:
  void reflect(engine::Reflector& r) override;
  void Quit();
};

}  // namespace game
