// The coin spawner: shows a random selection of three or more of its child coins and draws a
// new selection when the kick controller asks (PosReset). Depends on the engine core (objects,
// routines, the world's random generator) and the shared draw in SpawnDraw.h.
#include "match_flow/CoinSpawner.h"

#include "match_flow/SpawnDraw.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace game {

void CoinSpawner::reflect(engine::Reflector& r) {
  engine::field(r, "maxCoin", maxCoin);
  engine::field(r, "ForceSpawnAll", ForceSpawnAll);
  engine::method(r, "PosReset", this, &CoinSpawner::PosReset);
  engine::method(r, "Disable", this, &CoinSpawner::Disable);
}

void CoinSpawner::awake() {
  instance = ref<CoinSpawner>();
  coins = spawn::directChildren(gameObject());
  Disable();
}

void CoinSpawner::onEnable() {
  if (ForceSpawnAll) {
    spawn::showAll(coins);
    return;
  }
  const int count = random().range(3, maxCoin);
  spawn::showDistinct(random(), coins, coinlist, count, coinrandom, gameObject().name());
}

engine::Routine CoinSpawner::PosReset() {
  auto self = ref<CoinSpawner>();  // the routine may run on another component (the kick controller)
  co_await engine::WaitSeconds{1.2f};
  if (!self) co_return;
  Disable();
  coinlist.clear();
  const int count = random().range(3, maxCoin);
  spawn::showDistinct(random(), coins, coinlist, count, coinrandom, gameObject().name());
}

void CoinSpawner::Disable() { spawn::hideAll(coins); }

}  // namespace game
