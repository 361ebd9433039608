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
  // Plays effect N through `instance`; a warning instead when the scene has no Sound.
  static void play(int clip);

 private:
  // The clip name of effect N, or null (with a warning) when N is not in the table.
  const std::string* clipOf(int clip) const;
};

}  // namespace game
