// AudioSource and the per-World audio device registry (see AudioSource.h). Depends on the
// engine core, the table of clips, the audio device and the debug log.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/audio/Clips.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

// The device of one World. Owned by the World's end-of-frame hook, so it ends with the World;
// the table only holds weak handles.
struct Entry {
  std::unique_ptr<audio::AudioDevice> device;
  uint64_t id = 0;  // unique per device, so voice ids of a replaced device are never reused
};

uint64_t nextDeviceId() {
  static uint64_t next = 0;
  return ++next;
}

std::unordered_map<const World*, std::weak_ptr<Entry>>& table() {
  static std::unordered_map<const World*, std::weak_ptr<Entry>> t;
  return t;
}

// Gives the device the registered clip of that name if it has not got it yet: clips are built
// (once for the process) the first time a real device plays them, so a run that plays none
// builds none. A headless device only keeps time: it gets the clip's length, which builds
// nothing for a clip registered with its length.
void addClip(audio::AudioDevice& d, const std::string& name) {
  if (d.hasClip(name)) return;
  if (d.headless()) {
    if (const std::optional<float> seconds = audio::clipDuration(name)) d.addClipOfLength(name, *seconds);
  } else if (const audio::Clip* c = audio::clipNamed(name)) {
    d.addClip(*c);
  }
}

Entry* findEntry(const World& world) {
  auto it = table().find(&world);
  if (it == table().end()) return nullptr;
  auto e = it->second.lock();
  return e.get();  // kept alive by the World's hook
}

Entry& entryOf(World& world) {
  if (Entry* e = findEntry(world)) return *e;
  auto& t = table();
  for (auto i = t.begin(); i != t.end();) i = i->second.expired() ? t.erase(i) : std::next(i);
  auto entry = std::make_shared<Entry>();
  entry->device = std::make_unique<audio::AudioDevice>(true);
  entry->id = nextDeviceId();
  t[&world] = entry;
  World* w = &world;
  world.addPhaseHook(World::Phase::EndOfFrame, [entry, w] {
    entry->device->setHeld(w->suspended());  // the game's sound stands still with it
    entry->device->update(w->time().unscaledDeltaTime());
  });
  return *entry;
}

}  // namespace

audio::AudioDevice& audioOf(World& world) { return *entryOf(world).device; }

void setAudioDevice(World& world, std::unique_ptr<audio::AudioDevice> device) {
  if (!device) return;
  Entry& e = entryOf(world);
  device->setMasterVolume(e.device->masterVolume());
  for (audio::Bus bus : {audio::Bus::Effects, audio::Bus::Music}) device->setBusVolume(bus, e.device->busVolume(bus));
  device->setPaused(e.device->paused());
  device->setHeld(e.device->held());
  e.device = std::move(device);
  e.id = nextDeviceId();
}

void leaveAudioOpenForExit(World& world) {
  Entry& e = entryOf(world);
  // A window's device holds SDL's audio even when it found no sound to open (then it is silent).
  e.device->setPaused(true);
  // Never freed: the process ends right after, and takes the device down with it.
  static auto* leftOpen = new std::vector<std::unique_ptr<audio::AudioDevice>>();
  leftOpen->push_back(std::move(e.device));
  e.device = std::make_unique<audio::AudioDevice>(true);
  e.id = nextDeviceId();
}

// --- AudioSource ---------------------------------------------------------------------------

void AudioSource::reflect(Reflector& r) {
  field(r, "clip", clip);
  field(r, "volume", volume);
  field(r, "loop", loop);
  field(r, "playOnAwake", playOnAwake);
  field(r, "mute", mute);
  field(r, "bus", bus);
}

float AudioSource::gain() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

bool AudioSource::voiceLive() const {
  if (voice_ == 0) return false;
  const Entry* e = findEntry(world());
  return e && e->id == deviceId_;
}

void AudioSource::onEnable() {
  if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::play() {
  stop();
  if (clip.empty()) {
    warn("AudioSource on '" + gameObject().name() + "': play() without a clip");
    return;
  }
  Entry& e = entryOf(world());
  addClip(*e.device, clip);
  audio::Bus onBus = audio::Bus::Effects;
  if (!audio::parseBus(bus, onBus))
    warn("AudioSource on '" + gameObject().name() + "': unknown bus \"" + bus + "\", played as effects");
  voice_ = e.device->play(clip, gain(), loop, onBus);
  deviceId_ = e.id;
}

void AudioSource::stop() {
  if (voiceLive()) findEntry(world())->device->stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return voiceLive() && findEntry(world())->device->isPlaying(voice_); }

void AudioSource::setVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  if (voiceLive()) findEntry(world())->device->setVolume(voice_, gain());
}

void AudioSource::setMute(bool m) {
  mute = m;
  if (voiceLive()) findEntry(world())->device->setVolume(voice_, gain());
}

}  // namespace engine
