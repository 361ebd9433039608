// The table of clips by name (see Clips.h). Depends on the clip cache, the name table and the
// debug log (a built clip that is not the size registered for it).
#include "platform/audio/Clips.h"

#include <memory>
#include <utility>

#include "platform/audio/ClipCache.h"
#include "platform/core/NameTable.h"
#include "platform/log/Log.h"

namespace engine::audio {

namespace {

struct Entry {
  ClipGenerator make;
  std::optional<ClipLength> length;
  std::shared_ptr<std::optional<Clip>> built = std::make_shared<std::optional<Clip>>();
  // Only a name's first generator is cached on disk: a replaced one may make something else.
  bool cacheable = true;
};

NameTable<Entry>& clips() {
  static NameTable<Entry> table;
  return table;
}

const Entry* playable(std::string_view name) {
  const Entry* e = clips().find(name);
  return e && e->make ? e : nullptr;
}

}  // namespace

void registerClip(std::string name, ClipGenerator make, std::optional<ClipLength> length) {
  const bool first = clips().find(name) == nullptr;
  Entry e{std::move(make), length};
  e.cacheable = first;
  clips().add(std::move(name), std::move(e));
}

std::vector<std::string> clipNames() { return clips().names(); }

const Clip* clipNamed(std::string_view name) {
  const Entry* e = playable(name);
  if (!e) return nullptr;
  if (!*e->built) {
    std::optional<Clip> c = e->cacheable ? clipcache::load(name) : std::nullopt;
    if (!c) {
      c = e->make();
      c->name = std::string(name);
      if (e->cacheable) clipcache::store(*c);
    }
    if (e->length && (e->length->samples != c->samples.size() || e->length->sampleRate != c->sampleRate)) {
      warn(concat("audio: clip \"", name, "\" was registered as ", e->length->samples, " samples at ", e->length->sampleRate,
                  " Hz but is ", c->samples.size(), " at ", c->sampleRate, " Hz; silent devices keep the registered length"));
    }
    *e->built = std::move(*c);
  }
  return &**e->built;
}

std::optional<ClipLength> registeredClipLength(std::string_view name) {
  const Entry* e = playable(name);
  return e ? e->length : std::nullopt;
}

std::optional<float> clipDuration(std::string_view name) {
  const Entry* e = playable(name);
  if (!e) return std::nullopt;
  if (e->length) return e->length->duration();
  return clipNamed(name)->duration();
}

}  // namespace engine::audio
