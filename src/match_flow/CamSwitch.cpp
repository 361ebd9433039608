// The turn cameras of the shoot-out levels: the player's turn (kicking camera `cam1`) and the
// opponent's turn (keeper camera `cam2`, where one tap makes the player's keeper dive left or
// right). Depends on the engine core, the input, the UI pointer test, the animators, the level
// catalogue, the kick controller, the camera button's switcher, the opponent's launcher, the attempt sensor,
// CharacterSelections and the debug log.
#include "match_flow/CamSwitch.h"

#include <string>

#include "controllers/SwitchCamera.h"
#include "core/ComponentSteps.h"
#include "core/LevelCatalogue.h"
#include "level_play/throwManager.h"
#include "match_flow/BallLauncher.h"
#include "match_flow/othergoalcounter.h"
#include "menus/CharacterSelections.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace game {

// Switches a shoot-out level between two states held in is_cam1 and is_cam2. start picks the first
// state, toOpponentTurn and toPlayerTurn change it, and update reacts to it each frame. Within an
// opponent's turn isinstanceBall lets the ball be ordered once and iscatch lets the keeper dive
// once. Both stay set until toPlayerTurn clears them, so skipping that call would leave the next
// opponent's turn without a ball or a dive.
void CamSwitch::reflect(engine::Reflector& r) {
  engine::field(r, "cam1", cam1);
  engine::field(r, "cam2", cam2);
  engine::field(r, "oppcatchPlayer_1", oppcatchPlayer_1);
  engine::field(r, "oppcatchPlayer_2", oppcatchPlayer_2);
  engine::field(r, "catchplayer", catchplayer);
  engine::field(r, "first_P", first_P);
  engine::field(r, "ball_Launcher", ball_Launcher);
  engine::field(r, "Line_renderer_false", Line_renderer_false);
  engine::field(r, "Player_catchanim", Player_catchanim);
  engine::field(r, "cam2Anim", cam2Anim);
  engine::field(r, "characSelec", characSelec);
  engine::field(r, "diveHint", diveHint);
  engine::method(r, "toOpponentTurn", this, &CamSwitch::toOpponentTurn);
  engine::method(r, "toPlayerTurn", this, &CamSwitch::toPlayerTurn);
}

// Called on every frame of the player's turn, so an opponent goal flagged earlier does not carry
// over into the next opponent's turn.
void CamSwitch::clearOtherGoal() {
  if (auto* sensor = need(othergoalcounter::instance, "othergoalcounter.instance")) sensor->is_OtherGoal = false;
}

void CamSwitch::showDiveHint(bool shown) { setShownIfAny(diveHint, shown); }

int CamSwitch::chosenCharacter() const {
  if (auto* c = CharacterSelections::character.get()) return c->selectionIndex;
  return -1;  // no selection: none of the character-dependent objects change
}

void CamSwitch::start() {
  instance = ref<CamSwitch>();
  const std::string& scene = scenes().activeSceneName();
  if (applies(Rule::StartsOnSecondCamera, scene)) {
    if (is_cam2) return;
    setShown(*this, characSelec, "characSelec", true);
    is_cam2 = true;
    setShown(*this, first_P, "first_P", false);
    setShown(*this, cam2, "cam2", true);
    setShown(*this, cam1, "cam1", false);
    showDiveHint(true);
    return;
  }
  if (is_cam1) return;
  is_cam1 = true;
  clearOtherGoal();
  if (!applies(Rule::KeepsCharacterSelection, scene)) setShown(*this, characSelec, "characSelec", false);
  setShown(*this, first_P, "first_P", true);
  setShown(*this, cam1, "cam1", true);
  setShown(*this, cam2, "cam2", false);
  showDiveHint(false);
}

void CamSwitch::update() {
  const int chosen = chosenCharacter();
  if (is_cam2 && !isinstanceBall) {
    if (auto* kick = throwManager::instance.get()) {
      kick->isSave = false;
      kick->isGoal = false;
    }
    setShown(*this, first_P, "first_P", false);
    setShown(*this, ball_Launcher, "ball_Launcher", true);
    isinstanceBall = true;
    if (chosen == 0) setShown(*this, oppcatchPlayer_1, "oppcatchPlayer_1", false);
    if (chosen == 1) setShown(*this, oppcatchPlayer_2, "oppcatchPlayer_2", false);
    setShown(*this, catchplayer, "catchplayer", true);
    startRoutine(orderOpponentBall());
  } else if (is_cam1) {
    clearOtherGoal();
    setShown(*this, Line_renderer_false, "Line_renderer_false", true);
    setShown(*this, first_P, "first_P", true);
    if (chosen == 0) setShown(*this, oppcatchPlayer_1, "oppcatchPlayer_1", true);
    if (chosen == 1) setShown(*this, oppcatchPlayer_2, "oppcatchPlayer_2", true);
    setShown(*this, catchplayer, "catchplayer", false);
  }

  // The dive: one tap outside the controls per opponent's turn.
  if (input().getMouseButtonUp(0) && is_cam2 && !iscatch && !world().isPointerOverUi()) {
    iscatch = true;
    showDiveHint(false);
    const float x = input().mousePosition().x * -1.05f;
    engine::Debug::Log("CAm2 ", x);
    if (x > -260.0f) {
      engine::Debug::Log("right ", x);
      fire(*this, cam2Anim, "cam2Anim", "iscam2left");
      fire(*this, Player_catchanim, "Player_catchanim", "iscatch_R");
    } else {
      engine::Debug::Log("left ", x);
      fire(*this, cam2Anim, "cam2Anim", "iscam2right");
      fire(*this, Player_catchanim, "Player_catchanim", "iscatch_L");
    }
    startRoutine(closeCameraTurn());
  }
}

void CamSwitch::toOpponentTurn() {
  if (!applies(Rule::OpponentTurnAtBallReset, scenes().activeSceneName())) return;
  if (!is_cam1 || is_cam2) return;
  is_cam1 = false;
  is_cam2 = true;
  setShown(*this, characSelec, "characSelec", true);
  setShown(*this, Line_renderer_false, "Line_renderer_false", false);
  setShown(*this, cam1, "cam1", false);
  setShown(*this, cam2, "cam2", true);
  showDiveHint(true);
}

void CamSwitch::toPlayerTurn() {
  is_cam1 = true;
  is_cam2 = false;
  setShown(*this, cam1, "cam1", true);
  setShown(*this, cam2, "cam2", false);
  // The rule shows the main camera; a player who chose the high view keeps it (it stayed
  // switched on under the keeper camera, and the camera button still counts from it).
  if (SwitchCamera* views = SwitchCamera::instance.get()) views->restoreChosenView();
  setShown(*this, ball_Launcher, "ball_Launcher", false);
  isinstanceBall = false;
  iscatch = false;
  showDiveHint(false);
}

engine::Routine CamSwitch::orderOpponentBall() {
  co_await engine::WaitSeconds{4.5f};
  launchOpponentBall();
}

// Goes through the launcher published by its start; if there is none, no ball is ordered and the
// turn continues.
void CamSwitch::launchOpponentBall() {
  if (auto* launcher = BallLauncher::instance.get()) launcher->instanceBall();
}

engine::Routine CamSwitch::closeCameraTurn() {
  co_await engine::WaitSeconds{1.5f};
  fire(*this, cam2Anim, "cam2Anim", "iscam2rightclose");
  fire(*this, cam2Anim, "cam2Anim", "iscam2leftclose");
}

}  // namespace game
