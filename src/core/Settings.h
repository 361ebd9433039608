// The player's settings: the music and effects volumes, vibration, the language, reduced motion
// and larger text, kept in the preference store under the "settings/..." keys (PrefKeys.h) and
// put in effect in a World by applySettings. A cheap view over the store, as Wallet is.
//
// Contract:
//  - Reads give the default for a key never written, and for a value out of its range (a damaged
//    save): volumes 100, vibration on, reduced motion and larger text off, the language "" (the
//    system's). A stored language that is not one of kLanguages reads as "".
//  - Each set* is one store write, durable before it returns, and clamps volumes to 0..100.
//    setLanguage("") erases the key, so the game follows the system's language again.
//  - applySettings(world) sets the World's audio buses (music, effects) and its UI preferences
//    (text scale, reduced motion) from the store; the language is the runner's at the start
//    (--lang, the stored choice, the system's) and applyLanguage's after a choice. The game's sound switch (SoundControl, "soundImag") is not touched: it is
//    the listener's volume over both buses, so switched off it mutes music and effects alike.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class PrefStore;
class World;
}  // namespace engine

namespace game {

// A language the game can be played in: its POSIX code (as gettext names catalogues) and its
// name as its own speakers write it.
struct Language {
  std::string_view code;
  std::string_view name;
};
inline constexpr std::array<Language, 9> kLanguages = {{
    {"en", "English"},
    {"es", "Español"},
    {"pt_BR", "Português (Brasil)"},
    {"fr", "Français"},
    {"de", "Deutsch"},
    {"it", "Italiano"},
    {"tr", "Türkçe"},
    {"id", "Bahasa Indonesia"},
    {"ru", "Русский"},
}};
// Whether `code` is one of kLanguages.
bool isGameLanguage(std::string_view code);

// The UI text scale of the larger-text setting (off: 1).
inline constexpr float kLargeTextScale = 1.25f;

class Settings {
 public:
  explicit Settings(engine::PrefStore& store) : store_(store) {}

  int musicVolume() const;    // percent, 0..100
  int effectsVolume() const;  // percent, 0..100
  bool vibration() const;
  std::string language() const;  // a code of kLanguages, or "" for the system's
  bool reduceMotion() const;
  bool largeText() const;
  float textScale() const { return largeText() ? kLargeTextScale : 1.0f; }

  void setMusicVolume(int percent);
  void setEffectsVolume(int percent);
  void setVibration(bool on);
  // A code of kLanguages, or "" to follow the system again; any other code changes nothing.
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
