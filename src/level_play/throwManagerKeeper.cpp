// The keeper's dives and the crowd's cheer. After a drag kick in the keeper levels the keeper
// (the selected character's figure) dives left, right or back, chosen from where the drag
// ended; the crowd figures cheer when a shot scores. Both only fire animator triggers: whether
// the ball is caught is up to the keeper's "catch" collider. Depends on the engine (animators,
// routines), the level catalogue, CharacterSelections and Human.
#include <string>

#include "core/ComponentSteps.h"
#include "core/LevelCatalogue.h"
#include "level_play/Human.h"
#include "level_play/throwManager.h"
#include "menus/CharacterSelections.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace game {

using engine::Debug;

engine::Routine throwManager::Delay_catchAnimation() {
  co_await engine::WaitSeconds{0.2f};
  if (applies(Rule::CatchRoutineDoesNothing, scene())) co_return;
  const float x = endPos.x;
  if (x < -0.8f && !leftcatchbool) {
    startRoutine(DelayLeftCatchanim(), "DelayLeftCatchanim");
  } else if (x > -0.5f && !rightcatchbool) {
    startRoutine(DelayRightCatchanim(), "DelayRightCatchanim");
  } else {
    startRoutine(DelayBackCatchanim(), "DelayBackCatchanim");
  }
}

// The selected character is read when the trigger fires: index 1 dives with the second
// character's animator, 0 with the first's, any other index fires nothing.
void throwManager::fireDive(char side) {
  const int selection = CharacterSelections::character->selectionIndex;
  if (selection == 1) fire(*this, beltocatchAnim, "beltocatchAnim", std::string("isbelto_") + side);
  if (selection == 0) fire(*this, ruskocatchAnim, "ruskocatchAnim", std::string("iscatch_") + side);
}

engine::Routine throwManager::DelayLeftCatchanim() {
  co_await engine::WaitSeconds{0.7f};
  leftcatchbool = true;
  fireDive('L');
}

engine::Routine throwManager::DelayRightCatchanim() {
  co_await engine::WaitSeconds{0.7f};
  rightcatchbool = true;
  fireDive('R');
}

engine::Routine throwManager::DelayBackCatchanim() {
  co_await engine::WaitSeconds{0.5f};
  Debug::Log("StaAnim");
  fireDive('B');
}

void throwManager::HumanAnimCAll() {
  for (Human* human : world().findObjectsOfType<Human>()) {
    if (auto* anim = human->Human1Anim.get()) anim->SetTrigger("human1anim");
  }
}

}  // namespace game
