// The listener of a World: the game's global sound volume and pause, kept on the World's audio
// device (AudioSource.h: audioOf), and the AudioListener component that marks which camera
// hears. Depends on the engine core and the audio device.
//
// Volume is a linear gain 0..1 (outside values are clamped; default 1) applied to every voice;
// pause holds every voice where it is until resumed (headless voices do not advance either).
//
// AudioListener: the ears of the scene, usually on a camera. The mixer is not positional, so
// where the listener stands changes nothing and the component holds no data: what matters is
// that a scene with several cameras keeps exactly one listener enabled (a camera switcher turns
// them on and off with the cameras); enabledAudioListeners() counts them.
#pragma once

#include "platform/core/Component.h"

namespace engine {

class World;

class AudioListener : public Component {
  ENGINE_COMPONENT(AudioListener)
};

// The listeners that are enabled on active objects.
int enabledAudioListeners(World& world);

void setListenerVolume(World& world, float volume);
float listenerVolume(World& world);
void setListenerPaused(World& world, bool paused);
bool listenerPaused(World& world);

}  // namespace engine
