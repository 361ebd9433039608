// The attempt sensor: counts one attempt of the opponent when its ball (tag "ball") leaves this
// trigger volume, at most once per opponent's turn. Depends on the engine core, the physics
// colliders and the debug log.
#include "match_flow/othergoalcounter.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

namespace game {

// Published already on creation so that the turn cameras, which clear is_OtherGoal when the
// scene starts, find the sensor whatever the order of the scene's objects.
void othergoalcounter::awake() { instance = ref<othergoalcounter>(); }

void othergoalcounter::start() {
  other_goalcounter = -1;
  instance = ref<othergoalcounter>();
}

void othergoalcounter::onTriggerExit(engine::Collider& other) {
  if (!other.gameObject().compareTag("ball") || is_OtherGoal) return;
  is_OtherGoal = true;
  other_goalcounter += 1;
  engine::Debug::Log("otherGoal ", other_goalcounter);
}

}  // namespace game
