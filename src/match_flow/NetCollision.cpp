// The net sensor: counts a goal of the opponent when its ball touches the net, at most once in
// 2 s and not within 2 s of a counted miss. Depends on the miss sensor's flag, the engine core
// (routines), the physics contacts and the debug log.
#include "match_flow/NetCollision.h"

#include "match_flow/RedCollision.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

namespace game {

void NetCollision::reflect(engine::Reflector& r) { engine::field(r, "other_greencounter", other_greencounter); }

void NetCollision::start() { instance = ref<NetCollision>(); }

void NetCollision::onCollisionEnter(const engine::Collision& c) {
  if (c.gameObject) touched(*c.gameObject);
}

void NetCollision::onTriggerEnter(engine::Collider& other) { touched(other.gameObject()); }

void NetCollision::touched(engine::GameObject& other) {
  if (!other.compareTag("ball") || isgreen || RedCollision::isred) return;
  isgreen = true;
  other_greencounter += 1;
  startRoutine(clearGreen(), "clearGreen");
  engine::Debug::Log("othrgreen ", other_greencounter);
}

engine::Routine NetCollision::clearGreen() {
  co_await engine::WaitSeconds{2.0f};
  isgreen = false;
}

}  // namespace game
