// The music player: the first one created survives every scene load and plays "music" looped;
// copies in later scenes remove themselves on creation, so the music never restarts or doubles.
// Depends on the engine core (objects kept across loads), the audio source and the debug log.
#include "menus/BGSoundScript.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace game {

void BGSoundScript::awake() {
  if (auto* first = instance_.get(); first && first != this) {
    // A copy: it goes before it ever starts, and its sources fall silent with it.
    gameObject().setActive(false);
    world().destroy(gameObject());
    return;
  }
  instance_ = ref<BGSoundScript>();
  world().dontDestroyOnLoad(gameObject());
}

void BGSoundScript::start() {
  bginstance = ref<BGSoundScript>();
  auto* source = getComponent<engine::AudioSource>();
  if (!source) {
    engine::warn(gameObject().name() + ": the music player has no AudioSource on its object");
    return;
  }
  audio_source = source->ref<engine::AudioSource>();
  // A screen that set the music's volume before the player started keeps its volume.
  const float volume = pendingVolume_ >= 0.0f ? pendingVolume_ : 1.0f;
  pendingVolume_ = -1.0f;
  source->setVolume(volume);
  if (source->clip.empty()) source->clip = "music";
  source->loop = true;
  if (!source->isPlaying()) source->play();
  engine::Debug::Log("SoundBg ", source->volume);
}

void BGSoundScript::setVolume(float v) {
  BGSoundScript* player = bginstance.get();
  if (!player) player = instance_.get();  // created, not started yet
  if (!player) {
    engine::warn("the music volume was set in a scene without a music player");
    return;
  }
  if (auto* source = player->audio_source.get()) {
    source->setVolume(v);
  } else {
    player->pendingVolume_ = v;
  }
}

}  // namespace game
