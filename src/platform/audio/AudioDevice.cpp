// Sound playback over SDL2_mixer, and the headless mixer that keeps the same state.
//
// One voice per mixer channel. The voice table (clip, volume, loop, start order, generation)
// is ours in both modes; with a real device each change is mirrored onto SDL_mixer's
// channel of the same number, and update() reads back which channels have finished.
// Depends on SDL2 (audio subsystem, format conversion, loading a shared library), SDL2_mixer,
// POSIX file descriptors (to quiet the sound libraries' own lines while the device opens) and
// the debug log.
//
// SDL2_mixer is loaded when the first real device opens, not linked: with it come the decoders
// and synthesizers of every music format (and their own libraries), none of which the game
// uses, and loading them was a large part of every start; a headless run never needs them.
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "platform/files/SharedLibrary.h"
#include "platform/log/Log.h"

namespace engine::audio {

namespace {

// Only one real device per process: the mixer's channels are global.
bool g_deviceOpen = false;

// Generations cycle below this so that ids stay positive ints.
constexpr uint32_t kGenerationLimit = static_cast<uint32_t>((INT_MAX - AudioDevice::kChannels) / AudioDevice::kChannels);

float clampUnit(float v) {
  if (!(v >= 0.0f)) return 0.0f;  // also NaN
  return std::min(v, 1.0f);
}

// Runs `open` with the process's stderr (fd 2) caught in a temporary file and returns what was
// written there. The sound system's own libraries print lines of their own when there is no
// audio device (ALSA's, for a machine without a sound card); the one warning we give says it.
// Without a temporary file, `open` runs with stderr as it is.
std::string runWithStderrCaught(const std::function<void()>& open) {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
  // No ALSA on a phone or in a browser, and an app's stderr goes nowhere: nothing to catch.
  open();
  return {};
#else
  std::fflush(stderr);
  std::FILE* caught = std::tmpfile();
  const int saved = caught ? ::dup(STDERR_FILENO) : -1;
  if (saved < 0 || ::dup2(::fileno(caught), STDERR_FILENO) < 0) {
    if (saved >= 0) ::close(saved);
    if (caught) std::fclose(caught);
    open();
    return {};
  }
  open();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::string text;
  std::rewind(caught);
  char buf[512];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, caught)) > 0;) text.append(buf, n);
  std::fclose(caught);
  return text;
#endif
}

// The few SDL_mixer functions the device uses, found in the library when it is loaded.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_QuerySpec) querySpec = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
  decltype(&Mix_Pause) pause = nullptr;
  decltype(&Mix_Resume) resume = nullptr;
};

MixerLibrary g_mixer;

// Loads SDL_mixer once for the process; an empty string when it is there, else why not.
std::string loadMixer() {
  static const std::string failure = [] {
    static SharedLibrary lib(sdlLibraryFile("SDL2_mixer").c_str());
    MixerLibrary m;
    const bool all = lib.find("Mix_OpenAudio", m.openAudio) && lib.find("Mix_CloseAudio", m.closeAudio) &&
                     lib.find("Mix_QuerySpec", m.querySpec) && lib.find("Mix_AllocateChannels", m.allocateChannels) &&
                     lib.find("Mix_Volume", m.volume) && lib.find("Mix_HaltChannel", m.haltChannel) &&
                     lib.find("Mix_FreeChunk", m.freeChunk) && lib.find("Mix_QuickLoad_RAW", m.quickLoadRaw) &&
                     lib.find("Mix_Playing", m.playing) && lib.find("Mix_PlayChannelTimed", m.playChannelTimed) &&
                     lib.find("Mix_Pause", m.pause) && lib.find("Mix_Resume", m.resume);
    if (!all) return lib.error();
    g_mixer = m;
    return std::string();
  }();
  return failure;
}

}  // namespace

bool parseBus(std::string_view text, Bus& out) {
  if (text == "effects") out = Bus::Effects;
  else if (text == "music") out = Bus::Music;
  else return false;
  return true;
}

AudioDevice::AudioDevice(bool headless) {
  if (headless) return;
  if (g_deviceOpen) {
    warn("audio: a device is already open; this one runs without sound");
    return;
  }
  std::string failure;
  const std::string libraryLines = runWithStderrCaught([&] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = concat("no audio device (", SDL_GetError(), ")");
    } else if (std::string why = loadMixer(); !why.empty()) {
      failure = why;
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else if (g_mixer.openAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      failure = concat("cannot open the mixer (", Mix_GetError(), ")");
      holdsSdlAudio_ = true;  // closed with the device, not now (see AudioDevice.h)
    }
  });
  if (!failure.empty()) {
    warn("audio: " + failure + "; the game runs silent");
    return;
  }
  // The device opened: whatever its libraries said may matter, so it is passed on.
  if (!libraryLines.empty()) std::fwrite(libraryLines.data(), 1, libraryLines.size(), stderr);
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  g_mixer.querySpec(&rate, &format, &channels);
  deviceRate_ = rate;
  deviceFormat_ = format;
  deviceChannels_ = channels;
  g_mixer.allocateChannels(kChannels);
  for (int ch = 0; ch < kChannels; ++ch) g_mixer.volume(ch, MIX_MAX_VOLUME);
  g_deviceOpen = true;
  headless_ = false;
}

AudioDevice::~AudioDevice() {
  if (holdsSdlAudio_) runWithStderrCaught([] { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
  if (headless_) return;
  g_mixer.haltChannel(-1);
  for (StoredClip& c : clips_) releaseChunk(c);
  g_mixer.closeAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_deviceOpen = false;
}

void AudioDevice::releaseChunk(StoredClip& clip) {
  if (clip.chunk != nullptr) {
    g_mixer.freeChunk(clip.chunk);  // halts any channel still playing it
    clip.chunk = nullptr;
  }
  clip.pcm.clear();
  clip.pcm.shrink_to_fit();
}

AudioDevice::StoredClip& AudioDevice::slotFor(std::string_view name) {
  int index;
  auto found = clipIndex_.find(name);
  if (found != clipIndex_.end()) {
    index = found->second;
    for (int ch = 0; ch < kChannels; ++ch) {
      if (voices_[ch].active && voices_[ch].clip == index) endVoice(ch);
    }
    releaseChunk(clips_[index]);
  } else {
    index = static_cast<int>(clips_.size());
    clips_.push_back(StoredClip{});
    clipIndex_.emplace(std::string(name), index);
  }
  StoredClip& stored = clips_[index];
  stored.name = std::string(name);
  return stored;
}

void AudioDevice::addClipOfLength(std::string_view name, float seconds) { slotFor(name).duration = seconds; }

void AudioDevice::addClip(const Clip& clip) {
  StoredClip& stored = slotFor(clip.name);
  stored.duration = clip.duration();
  if (headless_ || clip.samples.empty() || clip.sampleRate <= 0) return;

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, deviceFormat_, static_cast<Uint8>(deviceChannels_), deviceRate_) <
      0) {
    warn(concat("audio: cannot convert clip \"", clip.name, "\" (", SDL_GetError(), ")"));
    return;
  }
  const std::size_t bytes = clip.samples.size() * sizeof(int16_t);
  cvt.len = static_cast<int>(bytes);
  stored.pcm.assign(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
  std::memcpy(stored.pcm.data(), clip.samples.data(), bytes);
  std::size_t finalBytes = bytes;
  if (cvt.needed) {
    cvt.buf = stored.pcm.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      warn(concat("audio: cannot convert clip \"", clip.name, "\" (", SDL_GetError(), ")"));
      stored.pcm.clear();
      return;
    }
    finalBytes = static_cast<std::size_t>(cvt.len_cvt);
  }
  stored.pcm.resize(finalBytes);
  stored.chunk = g_mixer.quickLoadRaw(stored.pcm.data(), static_cast<Uint32>(stored.pcm.size()));
  if (stored.chunk == nullptr) {
    warn(concat("audio: cannot load clip \"", clip.name, "\" (", Mix_GetError(), ")"));
  }
}

bool AudioDevice::hasClip(std::string_view name) const { return clipIndex_.find(name) != clipIndex_.end(); }

int AudioDevice::channelOf(int voice) const {
  if (voice <= 0) return -1;
  const int channel = (voice - 1) % kChannels;
  const uint32_t generation = static_cast<uint32_t>((voice - 1) / kChannels);
  const Voice& v = voices_[channel];
  return v.active && v.generation == generation ? channel : -1;
}

void AudioDevice::endVoice(int channel) {
  Voice& v = voices_[channel];
  if (!v.active) return;
  v.active = false;
  if (!headless_) g_mixer.haltChannel(channel);
}

void AudioDevice::refreshFromMixer() {
  if (headless_) return;
  for (int ch = 0; ch < kChannels; ++ch) {
    // A paused channel still counts as playing for the mixer.
    if (voices_[ch].active && g_mixer.playing(ch) == 0) voices_[ch].active = false;
  }
}

float AudioDevice::gainOf(int channel) const {
  const Voice& v = voices_[channel];
  return v.volume * buses_[static_cast<int>(v.bus)] * master_;
}

void AudioDevice::applyVolume(int channel) {
  if (headless_) return;
  g_mixer.volume(channel, static_cast<int>(std::lround(gainOf(channel) * MIX_MAX_VOLUME)));
}

float AudioDevice::channelGain(int voice) const {
  const int channel = channelOf(voice);
  return channel < 0 ? 0.0f : gainOf(channel);
}

int AudioDevice::mixerVolume(int voice) const {
  const int channel = channelOf(voice);
  if (channel < 0) return -1;
  if (headless_) return static_cast<int>(std::lround(gainOf(channel) * MIX_MAX_VOLUME));
  return g_mixer.volume(channel, -1);  // -1 asks without setting
}

void AudioDevice::setBusVolume(Bus bus, float v) {
  buses_[static_cast<int>(bus)] = clampUnit(v);
  for (int ch = 0; ch < kChannels; ++ch) {
    if (voices_[ch].active && voices_[ch].bus == bus) applyVolume(ch);
  }
}

int AudioDevice::play(std::string_view clip, float volume, bool loop, Bus bus) {
  auto found = clipIndex_.find(clip);
  if (found == clipIndex_.end()) {
    if (warnedUnknown_.emplace(clip).second) warn(concat("audio: unknown clip \"", clip, "\""));
    return 0;
  }
  refreshFromMixer();

  // A free channel, else the oldest one-shot voice, else the oldest voice of all.
  int channel = -1;
  for (int ch = 0; ch < kChannels && channel < 0; ++ch) {
    if (!voices_[ch].active) channel = ch;
  }
  for (int pass = 0; pass < 2 && channel < 0; ++pass) {
    uint64_t oldest = UINT64_MAX;
    for (int ch = 0; ch < kChannels; ++ch) {
      const Voice& v = voices_[ch];
      if ((pass == 1 || !v.loop) && v.order < oldest) {
        oldest = v.order;
        channel = ch;
      }
    }
  }
  endVoice(channel);

  Voice& v = voices_[channel];
  v.active = true;
  v.generation = v.generation + 1 >= kGenerationLimit ? 1 : v.generation + 1;
  v.clip = found->second;
  v.volume = clampUnit(volume);
  v.bus = bus;
  v.loop = loop;
  v.elapsed = 0.0;
  v.order = nextOrder_++;

  if (!headless_) {
    Mix_Chunk* chunk = clips_[v.clip].chunk;
    // Without a chunk (an empty clip, a failed conversion) or if the mixer refuses, the
    // channel stays silent and the next refresh ends the voice, as the mixer sees it.
    if (chunk != nullptr) {
      g_mixer.volume(channel, 0);
      if (g_mixer.playChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        warn(concat("audio: cannot play \"", clip, "\" (", Mix_GetError(), ")"));
      } else if (silent()) {
        g_mixer.pause(channel);
      }
      applyVolume(channel);
    }
  }
  return static_cast<int>(v.generation) * kChannels + channel + 1;
}

void AudioDevice::stop(int voice) {
  const int channel = channelOf(voice);
  if (channel >= 0) endVoice(channel);
}

bool AudioDevice::isPlaying(int voice) const { return channelOf(voice) >= 0; }

void AudioDevice::setVolume(int voice, float volume) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  voices_[channel].volume = clampUnit(volume);
  applyVolume(channel);
}

float AudioDevice::volume(int voice) const {
  const int channel = channelOf(voice);
  return channel < 0 ? 0.0f : voices_[channel].volume;
}

int AudioDevice::playingCount() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.active ? 1 : 0;
  return n;
}

void AudioDevice::setMasterVolume(float v) {
  master_ = clampUnit(v);
  for (int ch = 0; ch < kChannels; ++ch) {
    if (voices_[ch].active) applyVolume(ch);
  }
}

void AudioDevice::setPaused(bool paused) {
  const bool before = silent();
  paused_ = paused;
  silenceChanged(before);
}

void AudioDevice::setHeld(bool held) {
  const bool before = silent();
  held_ = held;
  silenceChanged(before);
}

void AudioDevice::setAway(bool away) {
  const bool before = silent();
  away_ = away;
  silenceChanged(before);
}

void AudioDevice::silenceChanged(bool before) {
  if (headless_ || before == silent()) return;
  if (silent()) {
    g_mixer.pause(-1);
  } else {
    g_mixer.resume(-1);
  }
}

void AudioDevice::update(float dt) {
  if (!headless_) {
    refreshFromMixer();
    return;
  }
  if (silent() || !(dt > 0.0f)) return;
  for (Voice& v : voices_) {
    if (!v.active) continue;
    const double duration = clips_[v.clip].duration;
    v.elapsed += dt;
    if (v.elapsed < duration) continue;
    if (!v.loop || duration <= 0.0) {
      v.active = false;  // an empty clip ends even when looping: there is nothing to repeat
    } else {
      v.elapsed = std::fmod(v.elapsed, duration);
    }
  }
}

}  // namespace engine::audio
