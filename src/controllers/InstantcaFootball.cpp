// The one-shot ball spawner (see InstantcaFootball.h).
#include "controllers/InstantcaFootball.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game {

// Spawns one copy of a template ball at a marker's position on start, with no rotation, and
// activates it whatever the template's own state.
void InstantcaFootball::reflect(engine::Reflector& r) {
  engine::field(r, "football", football);
  engine::field(r, "pos", pos);
}

void InstantcaFootball::start() {
  engine::GameObject* templ = need(football, "football");
  engine::GameObject* marker = need(pos, "pos");
  // Both fields have been through need() by now, so two empty ones are both reported.
  if (!templ || !marker) return;
  world().instantiate(*templ, marker->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)).setActive(true);
}

}  // namespace game
