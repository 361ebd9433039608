// The miss sensor: a surface beside or behind the goal. The first contact of the opponent's ball
// after each ball the launcher orders counts a miss (0.3 s later), lights the attempt red and
// hands the turn back. Depends on the launcher, the opponent's ball component, the attempt
// sensor, the engine core (routines), the physics contacts and the debug log.
#include "match_flow/RedCollision.h"

#include "match_flow/BallLauncher.h"
#include "match_flow/ColliderTarget.h"
#include "match_flow/othergoalcounter.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

namespace game {

void RedCollision::onCollisionEnter(const engine::Collision& c) {
  if (c.gameObject) touched(*c.gameObject);
}

void RedCollision::onTriggerEnter(engine::Collider& other) { touched(other.gameObject()); }

void RedCollision::touched(engine::GameObject& other) {
  BallLauncher& launcher = *BallLauncher::instance;
  engine::Debug::Log("REDBOOL", launcher.isredbool);
  if (launcher.isredbool || !other.compareTag("ball")) return;
  launcher.isredbool = true;
  isred = true;
  startRoutine(clearRed(), "clearRed");
  startRoutine(countMiss(), "countMiss");
  launcher.setOtherLight(othergoalcounter::instance->other_goalcounter, 1, "a miss");
  // The hand-back runs on the newest ball; with that ball gone it is skipped (the miss counts).
  if (ColliderTarget* newest = ColliderTarget::instance.get()) {
    startRoutine(newest->Delay_Switchcam(), "Delay_Switchcam");
    startRoutine(newest->DelayFalse(), "DelayFalse");
  } else {
    engine::warn(engine::concat("RedCollision on '", gameObject().name(),
                                "': the opponent's newest ball is gone; its hand-back of the turn is skipped"));
  }
}

engine::Routine RedCollision::clearRed() {
  co_await engine::WaitSeconds{2.0f};
  isred = false;
}

engine::Routine RedCollision::countMiss() {
  co_await engine::WaitSeconds{0.3f};
  other_redcounter += 1;
  engine::Debug::Log("RedCollision", other_redcounter);
}

}  // namespace game
