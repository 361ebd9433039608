// The ring spawner: shows a random selection of its child rings and draws a new selection when
// the kick controller asks (RingPosReset). Depends on the engine core (objects, routines, the
// world's random generator), the debug log, and the shared draw in SpawnDraw.h.
#include "match_flow/RingSpawn.h"

#include "match_flow/SpawnDraw.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"

namespace game {

void RingSpawn::reflect(engine::Reflector& r) {
  engine::field(r, "maxRing", maxRing);
  engine::field(r, "ForceSpawnAll", ForceSpawnAll);
  engine::method(r, "RingPosReset", this, &RingSpawn::RingPosReset);
  engine::method(r, "Disable", this, &RingSpawn::Disable);
}

void RingSpawn::awake() {
  instance = ref<RingSpawn>();
  rings = spawn::directChildren(gameObject());
  Disable();
}

void RingSpawn::onEnable() {
  if (ForceSpawnAll) {
    spawn::showAll(rings);
    return;
  }
  const int count = random().range(1, maxRing);
  spawn::showDistinct(random(), rings, ringlist, count, ringrandom, gameObject().name());
}

engine::Routine RingSpawn::RingPosReset() {
  auto self = ref<RingSpawn>();  // the routine may run on another component (the kick controller)
  co_await engine::WaitSeconds{1.2f};
  if (!self) co_return;
  Disable();
  ringlist.clear();
  engine::Debug::Log("ring");
  const int count = random().range(1, maxRing);
  spawn::showDistinct(random(), rings, ringlist, count, ringrandom, gameObject().name());
}

void RingSpawn::Disable() { spawn::hideAll(rings); }

}  // namespace game
