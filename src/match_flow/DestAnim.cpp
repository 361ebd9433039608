// A breakable object: a touch of the player's ball (or, at most once per 0.1 s, of the
// opponent's) fires its break animation and starts the kick controller's ball reset. Depends on
// the engine core, the animator, the physics contact data, the kick controller and the log.
#include "match_flow/DestAnim.h"

#include "level_play/throwManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

namespace game {

void DestAnim::reflect(engine::Reflector& r) { engine::field(r, "dest_anim", dest_anim); }

void DestAnim::onCollisionEnter(const engine::Collision& c) {
  if (!c.gameObject) return;
  const bool player = c.gameObject->compareTag("Player");
  const bool opponentBall = c.gameObject->compareTag("ball") && !destfalse;
  if (!player && !opponentBall) return;
  destfalse = true;
  if (auto* a = need(dest_anim, "dest_anim")) a->SetTrigger("isdest");
  startRoutine(throwManager::instance->DelayReset());  // the ball reset, run on this component
  startRoutine(clearDestFalse());
  engine::Debug::Log("Red");
}

engine::Routine DestAnim::clearDestFalse() {
  co_await engine::WaitSeconds{0.1f};
  destfalse = false;
  engine::Debug::Log("dest ", destfalse);
}

}  // namespace game
