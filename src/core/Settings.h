// The player's settings: the music and effects volumes, vibration, the language, reduced motion
// and larger text, kept in the preference store under the "settings/..." keys (PrefKeys.h) and
// put in effect in a World by applySettings. A cheap view over the store, as Wallet is.
//
// Contract:
//  - Reads give the default for a key never written, and for a value out of its range (a damaged
//    save): volumes 100, vibration on, reduced motion and larger text off, the language "" (the
//    system's). A stored language that is not one of the game's (engine::languages()) reads as "".
//  - Each set* is one store write, durable before it returns, and clamps volumes to 0..100.
//    setLanguage("") erases the key, so the game follows the system's language again.
//  - applySettings(world) sets the World's audio buses (music, effects) and its UI preferences
//    (text scale, reduced motion) from the store; the language is the runner's at the start
//    (--lang, the stored choice, the system's) and applyLanguage's after a choice. The game's sound switch (SoundControl, "soundImag") is not touched: it is
//    the listener's volume over both buses, so switched off it mutes music and effects alike.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class PrefStore;
class World;
}  // namespace engine

namespace game {

// The UI text scale of the larger-text setting (off: 1).
inline constexpr float kLargeTextScale = 1.25f;

class Settings {
 public:
  explicit Settings(engine::PrefStore& store) : store_(store) {}

  int musicVolume() const;    // percent, 0..100
  int effectsVolume() const;  // percent, 0..100
  bool vibration() const;
  std::string language() const;  // a code of engine::languages(), or "" for the system's
  bool reduceMotion() const;
  bool largeText() const;
  float textScale() const { return largeText() ? kLargeTextScale : 1.0f; }

  void setMusicVolume(int percent);
  void setEffectsVolume(int percent);
  void setVibration(bool on);
  // A code of engine::languages(), or "" to follow the system again; any other code changes nothing.
  void setLanguage(std::string_view code);
  void setReduceMotion(bool on);
  void setLargeText(bool on);

 private:
  engine::PrefStore& store_;
};

// Puts the stored settings in effect in `world` (see the contract above).
void applySettings(engine::World& world);
// The language the player chose ("" = the system's) takes effect for what the screens say. The
// one place where the game hands its choice to the language catalogues.
void applyLanguage(engine::World& world, std::string_view code);

}  // namespace game
