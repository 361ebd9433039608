// The per-World haptics (see Haptics.h): kept by a hook of the World's, so it ends with it; the
// table holds weak handles only.
#include "platform/input/Haptics.h"

#include <unordered_map>

#include "platform/core/World.h"

namespace engine {

namespace {

struct Slot {
  std::unique_ptr<Haptics> haptics = std::make_unique<NoHaptics>();
};

std::unordered_map<const World*, std::weak_ptr<Slot>>& table() {
  static std::unordered_map<const World*, std::weak_ptr<Slot>> t;
  return t;
}

Slot& slotOf(World& world) {
  auto& t = table();
  if (auto it = t.find(&world); it != t.end()) {
    if (auto slot = it->second.lock()) return *slot;
  }
  for (auto i = t.begin(); i != t.end();) i = i->second.expired() ? t.erase(i) : std::next(i);
  auto slot = std::make_shared<Slot>();
  t[&world] = slot;
  // The hook holds the slot, so the haptics go with the World (and a new World at the same
  // address finds the old entry expired).
  world.addPhaseHook(World::Phase::EndOfFrame, [slot] {});
  return *slot;
}

}  // namespace

Haptics& hapticsOf(World& world) { return *slotOf(world).haptics; }

void setHaptics(World& world, std::unique_ptr<Haptics> haptics) {
  slotOf(world).haptics = haptics ? std::move(haptics) : std::make_unique<NoHaptics>();
}

}  // namespace engine
