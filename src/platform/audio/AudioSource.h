// AudioSource: plays one of the registered clips (Clips.h) from an object, and the World's
// audio device. Depends on the engine core and the audio device (AudioDevice.h, no SDL header).
//
// The device of a World:
//  - The World has no audio member; each World gets one AudioDevice here, made headless on
//    first use (audioOf). A registered clip (Clips.h) is added to the device the first time a
//    source plays it, not before: built then for a real device; for a headless one only its
//    length is taken, which builds nothing when the clip was registered with its length (a run
//    that nobody hears synthesizes no sound). The runner puts a real device in place with
//    setAudioDevice before the scene starts.
//  - The device is advanced once a frame, at the World's end of frame (Phase::EndOfFrame), by
//    the frame's unscaled time: sounds keep playing while the time scale is 0. Headless, a
//    one-shot voice ends once its clip's length of frames has passed.
//  - The device lives as long as its World.
//
// AudioSource contract:
//  - play() starts `clip` at `volume` (0 while `mute`), looping when `loop`; a voice already
//    playing from this source is stopped first, so a source sounds one clip at a time. An
//    unknown clip name is warned about by the device; an empty name plays nothing (with a
//    warning when play() is called directly).
//  - With playOnAwake the clip plays each time the source becomes enabled on an active object
//    (first in onEnable, right after awake). Becoming disabled (the object hidden, the
//    component disabled or destroyed) stops its voice.
//  - setVolume / setMute change the sound that is playing too; writing `volume` directly takes
//    effect at the next play().
//  - `bus` says which of the player's two volumes (AudioDevice::setBusVolume) it plays at; an
//    unknown name is warned about when it plays, and plays as "effects".
//  - isPlaying() reads the device: false once the clip has ended (a looping clip plays until
//    stopped) or after stop().
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace engine {

class World;

// The World's audio device, made headless on first use; it gets each clip (a headless one: its
// length) when first played.
audio::AudioDevice& audioOf(World& world);
// Puts `device` in place for the World (clips are added to it as they are played); the listener
// volume and pause and the bus volumes carry over. Voices of the old device are ended: sources read as not playing.
void setAudioDevice(World& world, std::unique_ptr<audio::AudioDevice> device);
// For a process about to end at once (the runner's quick exit): the World's device is silenced
// and handed to the process, which never closes it, so that the World ends without waiting for
// the sound system to shut (tens of milliseconds); the World gets a silent one in its place.
void leaveAudioOpenForExit(World& world);

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  std::string clip;     // a registered clip name (Clips.h)
  float volume = 1.0f;  // linear gain 0..1
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  std::string bus = "effects";  // "effects" or "music": whose volume setting it follows

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  void play();
  void stop();
  bool isPlaying() const;
  void setVolume(float v);
  void setMute(bool m);

 private:
  float gain() const;
  bool voiceLive() const;

  int voice_ = 0;          // device voice id, 0 = none
  uint64_t deviceId_ = 0;  // the device the voice belongs to
};

}  // namespace engine
