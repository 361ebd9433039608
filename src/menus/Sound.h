// The scene's sound effects, played by number through `Sound::instance` (see the table of
// effect numbers in docs/sound.md). One source per scene: a new effect cuts off the last.
//
// Contract: `instance` and `audiosound` (the AudioSource on the same object) are set when the
// component starts; callers reach it through `instance` after that. PlaySound(N) sets the
// source's clip to `audioclip[N]` and plays it from the start, replacing whatever the source
// was playing; StopSound(N) sets the clip and stops the source. A number outside the table is
// a warning and plays (or stops) nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

// The sound effects by number: entry N of a scene's clip table plays effect N. Effect 1 is in
// the table but nothing plays it.
enum class Effect : int {
  ShotGood = 0,       // a target or moving target hit, a goal; the opponent's shot stopped
  ShotMissed = 2,     // out, post, keeper's catch, a ring's frame, the wrong net; the opponent scores
  Kick = 3,           // a kick, the player's or the opponent's
  LevelLost = 4,      // the lost window or lost sequence
  CoinsCredited = 5,  // the home screen's video reward, a coin-to-cash exchange
  LevelWon = 6,       // a win window or win sequence
  CashClaimed = 7,    // a flip card's cash taken
  Button = 8,         // a button press in a menu or window
  BagTapped = 9,      // a reward bag tapped open
  BagOpens = 10,      // the bag's opening, 0.6 s after the tap
};

class Sound : public engine::Component {
  ENGINE_COMPONENT(Sound)
 public:
  static inline engine::Ref<Sound> instance;
  std::vector<std::string> audioclip;  // clip names by effect number
  engine::Ref<engine::AudioSource> audiosound;

  void reflect(engine::Reflector& r) override;
  void start() override;
  void PlaySound(int clip);
  void StopSound(int clip);
  // Plays `effect` through `instance`; a warning instead when the scene has no Sound.
  static void play(Effect effect);

 private:
  // The clip name of effect N, or null (with a warning) when N is not in the table.
  const std::string* clipOf(int clip) const;
};

}  // namespace game
