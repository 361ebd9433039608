// The music player: the first one survives every scene load and plays the background music;
// later copies remove themselves on creation.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class BGSoundScript : public engine::Component {
  ENGINE_COMPONENT(BGSoundScript)
 public:
  static inline engine::Ref<BGSoundScript> bginstance;
  engine::Ref<engine::AudioSource> audio_source;

  void awake() override;
  void start() override;
  // Sets the music's volume when a player exists (screens call it directly).
  static void setVolume(float v);

 private:
  static inline engine::Ref<BGSoundScript> instance_;
};

}  // namespace game
