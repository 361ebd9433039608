// The listener's volume and pause on the World's audio device (see AudioListener.h).
// Depends on AudioSource.h (the device registry) and the audio device.
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace engine {

void setListenerVolume(World& world, float volume) { audioOf(world).setMasterVolume(volume); }
float listenerVolume(World& world) { return audioOf(world).masterVolume(); }
void setListenerPaused(World& world, bool paused) { audioOf(world).setPaused(paused); }
bool listenerPaused(World& world) { return audioOf(world).paused(); }

int enabledAudioListeners(World& world) {
  int n = 0;
  for (AudioListener* l : world.findObjectsOfType<AudioListener>()) n += l->isActiveAndEnabled();
  return n;
}

}  // namespace engine
