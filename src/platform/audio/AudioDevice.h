// Sound playback: voices on mixer channels over SDL2_mixer, or a headless mixer that keeps
// exactly the same playback state without an audio device.
//
// Depends on Synth.h (clips) and the debug log; SDL and SDL_mixer are used only inside
// AudioDevice.cpp, so including this header pulls in no SDL header.
//
// Contract:
//  - Single-threaded: every call comes from the game's main thread.
//  - Only one real device may be open at a time in a process (the mixer's channels are
//    global); a second one created while the first is open runs headless, with a warning.
//  - Volumes are linear gains 0..1 (values outside are clamped, NaN reads as 0). A voice is
//    heard at voice volume x its bus's volume x master volume (channelGain), which is what its
//    mixer channel is set to. The two buses (music and effects) are the player's two volume
//    settings; the master volume is the game's sound switch, so 0 there mutes both.
//  - Voice ids are generational: an id names one playback; once that playback ended, was
//    stopped or was replaced, the id is stale and every call with it is a no-op
//    (isPlaying false, volume 0). 0 and negative ids are never valid.
//  - Playing state changes only in play(), stop() and update(): headless, voices end when
//    update() has advanced them by their clip's duration; with a real device update() reads
//    which channels the mixer has finished. Both report the same isPlaying state.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Synth.h"

struct Mix_Chunk;

namespace engine::audio {

// What a voice is heard as: the player sets the volume of each bus on its own.
enum class Bus { Effects, Music };
// "effects" or "music"; false (out untouched) for anything else.
bool parseBus(std::string_view text, Bus& out);

class AudioDevice {
 public:
  // Voices that can sound at once.
  static constexpr int kChannels = 32;

  // Opens SDL audio and SDL_mixer unless `headless`; if opening fails it warns once ("...; the
  // game runs silent") and runs headless (same state, no sound). What the sound libraries print
  // on stderr while a device fails to open is dropped: the warning says it in one line.
  // When SDL's audio starts but the mixer cannot open, SDL's audio is kept until the device
  // is destroyed: closing it waits for SDL's device-watching thread (up to 0.1 s on ALSA),
  // which would otherwise hold up the game's start on a machine without sound.
  explicit AudioDevice(bool headless);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // True when no audio device is in use (asked for, or opening failed).
  bool headless() const { return headless_; }

  // Adds a clip under its name (converted to the device's format when real). A clip with
  // the same name replaces the old one; voices still playing the old one are stopped.
  void addClip(const Clip& clip);
  // Adds a clip known by its name and length alone (replacing one of that name as addClip
  // does): a headless device plays it exactly as the whole clip, since it only keeps time; a
  // real device has no samples to play, so its voices end at the next update.
  void addClipOfLength(std::string_view name, float seconds);
  bool hasClip(std::string_view name) const;

  // Starts a clip on a free channel at `volume`, looping until stopped when `loop`.
  // Returns a voice id (> 0), or 0 if the clip is unknown (warned once per name).
  // When every channel is busy the oldest non-looping voice is replaced; if all are looping,
  // the oldest voice is. A voice started while paused starts paused.
  int play(std::string_view clip, float volume, bool loop, Bus bus = Bus::Effects);
  void stop(int voice);
  bool isPlaying(int voice) const;
  void setVolume(int voice, float volume);
  float volume(int voice) const;  // the voice's own volume, 0 when it is not playing
  int playingCount() const;       // voices now playing
  // The gain the voice's mixer channel plays at: voice x bus x master volume; 0 when the voice
  // is not playing.
  float channelGain(int voice) const;
  // The volume its mixer channel is set to, 0..128 (SDL_mixer's scale), read back from the
  // mixer with a real device; headless, the same number worked out from channelGain. -1 when the
  // voice is not playing.
  int mixerVolume(int voice) const;

  // The volume of every voice on `bus`, 0..1 (default 1); it changes voices already playing.
  void setBusVolume(Bus bus, float v);
  float busVolume(Bus bus) const { return buses_[static_cast<int>(bus)]; }

  // The global listener volume 0..1 (default 1).
  void setMasterVolume(float v);
  float masterVolume() const { return master_; }

  // The global pause (the game's sound switch): every voice holds its position until resumed.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // The engine's hold while the game is suspended (World::suspend: a full-screen ad over it),
  // kept apart from the game's own pause so that neither overwrites the other: every voice
  // holds while either is set, and each is given back as it was.
  void setHeld(bool held);
  bool held() const { return held_; }
  // The hold while the app is in the background (a minimised window, a hidden tab), a third
  // flag beside the two above: coming back gives the sound back only as the game had it.
  void setAway(bool away);
  bool away() const { return away_; }

  // Advances headless playback by `dt` seconds of real time: voices end when their clip's
  // duration has elapsed (unless looping); while paused nothing advances. With a real
  // device it only refreshes which voices the mixer has finished. dt <= 0 advances nothing.
  void update(float dt);

 private:
  struct StoredClip {
    std::string name;
    double duration = 0.0;       // seconds
    std::vector<uint8_t> pcm;    // device-format samples backing `chunk`
    Mix_Chunk* chunk = nullptr;  // real mode only
  };
  struct Voice {
    bool active = false;
    uint32_t generation = 0;
    int clip = -1;
    float volume = 1.0f;
    Bus bus = Bus::Effects;
    bool loop = false;
    double elapsed = 0.0;  // seconds played (headless)
    uint64_t order = 0;    // start order, to find the oldest
  };

  // The slot for a clip of that name: a new one, or the old clip's, its voices stopped and its
  // samples released.
  StoredClip& slotFor(std::string_view name);
  int channelOf(int voice) const;  // the channel of a live voice id, or -1
  void endVoice(int channel);
  void refreshFromMixer();
  void applyVolume(int channel);
  float gainOf(int channel) const;
  // Every voice holds: the pause, the hold or the background hold is set.
  bool silent() const { return paused_ || held_ || away_; }
  // Pauses or resumes the mixer when silent() is no longer `before` (what it was before a change).
  void silenceChanged(bool before);
  void releaseChunk(StoredClip& clip);

  bool headless_ = true;
  bool holdsSdlAudio_ = false;  // SDL's audio started, the mixer did not (see the constructor)
  bool paused_ = false;
  bool held_ = false;
  bool away_ = false;
  float master_ = 1.0f;
  float buses_[2] = {1.0f, 1.0f};
  uint64_t nextOrder_ = 1;
  std::vector<StoredClip> clips_;
  std::map<std::string, int, std::less<>> clipIndex_;
  std::set<std::string, std::less<>> warnedUnknown_;
  Voice voices_[kChannels];
  // The device's sample format (real mode).
  int deviceRate_ = 0;
  uint16_t deviceFormat_ = 0;
  int deviceChannels_ = 0;
};

}  // namespace engine::audio
