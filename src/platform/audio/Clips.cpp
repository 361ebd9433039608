// The table of clips by name (see Clips.h).
#include "platform/audio/Clips.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/audio/ClipCache.h"
#include "platform/core/NameTable.h"

namespace engine::audio {

namespace {

struct Entry {
  ClipGenerator make;
  std::shared_ptr<std::optional<Clip>> built = std::make_shared<std::optional<Clip>>();
  // Only a name's first generator is cached on disk: a replaced one may make something else.
  bool cacheable = true;
};

NameTable<Entry>& clips() {
  static NameTable<Entry> table;
  return table;
}

}  // namespace

void registerClip(std::string name, ClipGenerator make) {
  const bool first = clips().find(name) == nullptr;
  Entry e{std::move(make)};
  e.cacheable = first;
  clips().add(std::move(name), std::move(e));
}

std::vector<std::string> clipNames() { return clips().names(); }

const Clip* clipNamed(std::string_view name) {
  const Entry* e = clips().find(name);
  if (!e || !e->make) return nullptr;
  if (!*e->built) {
    std::optional<Clip> c = e->cacheable ? clipcache::load(name) : std::nullopt;
    if (!c) {
      c = e->make();
      c->name = std::string(name);
      if (e->cacheable) clipcache::store(*c);
    }
    *e->built = std::move(*c);
  }
  return &**e->built;
}

}  // namespace engine::audio
