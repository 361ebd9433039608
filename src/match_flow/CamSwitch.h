// The two turns of the shoot-out levels: the player's (kicking camera) and the opponent's
// (keeper camera, the player dives with one tap). In other levels it stays in the player's turn.
//
// Contract: `instance` is published when the scene starts. The turn set-up runs in start(),
// the turn preparation and the dive in update(). The two switches may be called at any time
// from the main thread: toOpponentTurn() acts only in the shoot-out levels and only during the
// player's turn; toPlayerTurn() always acts. Scene objects left empty are skipped with one
// warning per field (level scenes without turns need only the cameras). `diveHint` is optional:
// when set it shows from the start of each opponent's turn until the player's dive or until
// that kick is decided, whichever comes first.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

class CamSwitch : public engine::Component {
  ENGINE_COMPONENT(CamSwitch)
 public:
  static inline engine::Ref<CamSwitch> instance;
  engine::Ref<engine::GameObject> cam1, cam2;
  engine::Ref<engine::GameObject> oppcatchPlayer_1, oppcatchPlayer_2;
  engine::Ref<engine::GameObject> catchplayer;
  engine::Ref<engine::GameObject> first_P;
  engine::Ref<engine::GameObject> ball_Launcher;
  engine::Ref<engine::GameObject> Line_renderer_false;
  bool isinstanceBall = false;
  bool is_cam1 = false;
  bool is_cam2 = false;
  engine::Ref<engine::Animator> Player_catchanim;
  bool iscatch = false;
  engine::Ref<engine::Animator> cam2Anim;
  engine::Ref<engine::GameObject> characSelec;
  engine::Ref<engine::GameObject> diveHint;

  void reflect(engine::Reflector& r) override;
  void start() override;
  void update() override;

  // The opponent-turn switch (done by the kick controller's ball reset) and the player-turn
  // switch (done 2.5 s after an opponent's kick ends).
  void toOpponentTurn();
  void toPlayerTurn();
  // The opponent's kick is decided (goal, save, post or miss): the dive hint has had its say.
  void opponentKickDecided() { showDiveHint(false); }

 private:
  engine::Routine orderOpponentBall();
  engine::Routine closeCameraTurn();
  // Orders the opponent's ball from the scene's launcher, if it has one.
  void launchOpponentBall();
  void clearOtherGoal();
  void showDiveHint(bool shown);
  int chosenCharacter() const;
};

}  // namespace game
