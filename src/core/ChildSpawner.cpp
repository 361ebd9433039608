// The spawners' shared show, draw and redraw (see ChildSpawner.h). Depends on the engine core
// (objects, routines, the world's random generator), the debug log and the draw in SpawnDraw.h.
#include "core/ChildSpawner.h"

#include "core/SpawnDraw.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"

namespace game {

void ChildSpawner::reflect(engine::Reflector& r) {
  engine::field(r, kind_.boundField, maxCount);
  engine::field(r, "ForceSpawnAll", ForceSpawnAll);
  engine::method(r, kind_.redrawMethod, this, &ChildSpawner::redraw);
  engine::method(r, "Disable", this, &ChildSpawner::Disable);
}

void ChildSpawner::awake() {
  publish();
  children = spawn::directChildren(gameObject());
  Disable();
}

void ChildSpawner::onEnable() {
  if (ForceSpawnAll) {
    spawn::showAll(children);
    return;
  }
  draw();
}

engine::Routine ChildSpawner::redraw() {
  auto self = ref<ChildSpawner>();  // the routine may run on another component
  co_await engine::WaitSeconds{1.2f};
  if (!self) co_return;
  Disable();
  drawn.clear();
  if (!kind_.redrawLog.empty()) engine::Debug::Log(kind_.redrawLog);
  draw();
}

void ChildSpawner::Disable() { spawn::hideAll(children); }

void ChildSpawner::draw() {
  const int count = random().range(kind_.minCount, maxCount);
  spawn::showDistinct(random(), children, drawn, count, lastDrawn, gameObject().name());
}

}  // namespace game
