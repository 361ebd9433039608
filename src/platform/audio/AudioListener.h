// The listener of a World: the game's global sound volume and pause, kept on the World's audio
// device (AudioSource.h: audioOf). Depends on the engine core and the audio device.
//
// Volume is a linear gain 0..1 (outside values are clamped; default 1) applied to every voice;
// pause holds every voice where it is until resumed (headless voices do not advance either).
#pragma once

namespace engine {

class World;

void setListenerVolume(World& world, float volume);
float listenerVolume(World& world);
void setListenerPaused(World& world, bool paused);
bool listenerPaused(World& world);

}  // namespace engine
