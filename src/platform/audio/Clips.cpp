// The table of clips by name (see Clips.h).
#include "platform/audio/Clips.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/core/NameTable.h"

namespace engine::audio {

namespace {

struct Entry {
  ClipGenerator make;
  std::shared_ptr<std::optional<Clip>> built = std::make_shared<std::optional<Clip>>();
};

NameTable<Entry>& clips() {
  static NameTable<Entry> table;
  return table;
}

}  // namespace

void registerClip(std::string name, ClipGenerator make) { clips().add(std::move(name), Entry{std::move(make)}); }

std::vector<std::string> clipNames() { return clips().names(); }

const Clip* clipNamed(std::string_view name) {
  const Entry* e = clips().find(name);
  if (!e || !e->make) return nullptr;
  if (!*e->built) {
    Clip c = e->make();
    c.name = std::string(name);
    *e->built = std::move(c);
  }
  return &**e->built;
}

}  // namespace engine::audio
