// The scene's sound effects: effect number N plays entry N of the clip table on the one audio
// source of this object, so a new effect cuts off the one still sounding. Depends on the
// engine core, the audio source and the diagnostics log.
#include "menus/Sound.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace game {

void Sound::reflect(engine::Reflector& r) {
  engine::field(r, "audioclip", audioclip);
  engine::method(r, "PlaySound", this, &Sound::PlaySound);
  engine::method(r, "StopSound", this, &Sound::StopSound);
}

void Sound::start() {
  instance = ref<Sound>();
  if (auto* source = getComponent<engine::AudioSource>()) {
    audiosound = source->ref<engine::AudioSource>();
  } else {
    engine::warn(gameObject().name() + ": Sound has no AudioSource on its object; effects stay silent");
  }
}

const std::string* Sound::clipOf(int clip) const {
  if (clip < 0 || clip >= static_cast<int>(audioclip.size())) {
    engine::warn("sound effect " + std::to_string(clip) + " is not in the clip table of '" + gameObject().name() + "' (" +
                 std::to_string(audioclip.size()) + " entries); nothing is played");
    return nullptr;
  }
  return &audioclip[static_cast<size_t>(clip)];
}

void Sound::PlaySound(int clip) {
  const std::string* name = clipOf(clip);
  if (!name) return;
  engine::AudioSource& source = *audiosound;
  source.clip = *name;
  source.play();
}

void Sound::StopSound(int clip) {
  const std::string* name = clipOf(clip);
  if (!name) return;
  engine::AudioSource& source = *audiosound;
  source.clip = *name;
  source.stop();
}

void Sound::play(Effect effect) {
  const int clip = static_cast<int>(effect);
  if (auto* s = instance.get()) {
    s->PlaySound(clip);
  } else {
    engine::warn("sound effect " + std::to_string(clip) + " asked for in a scene without Sound");
  }
}

}  // namespace game
