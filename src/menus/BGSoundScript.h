// The music player: the first one survives every scene load and plays the background music;
// later copies remove themselves on creation.
//
// Contract: the first player (awake) is kept across scene loads; a later copy hides and
// destroys its own object in awake, so it never starts. When the first one starts, `bginstance`
// and `audio_source` (the AudioSource on its object) are set, the volume becomes 1 and the
// clip ("music" unless authored otherwise) plays looped. setVolume(v) sets the music volume
// (linear 0..1) until the next call; called before the player has started, the volume is kept
// and used instead of 1 when it starts. Without a player it is a warning.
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
  float pendingVolume_ = -1.0f;  // a volume set before start (-1: none)
};

}  // namespace game
