// The scene's sound effects, played by number through `Sound::instance` (see the table of
// effect numbers in docs/sound.md). One source per scene: a new effect cuts off the last.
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
};

}  // namespace game
