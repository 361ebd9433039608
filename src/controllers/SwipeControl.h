// The swipe duel: the player's swipe kick and the opponent's random kick take turns on one ball;
// the opponent kicks while a finger is held on its turn. No scoring. Depends on the engine core,
// input (touches), physics and the world's random numbers.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace game {

class SwipeControl : public engine::Component {
  ENGINE_COMPONENT(SwipeControl)
 public:
  glm::vec3 fp{0.0f}, lp{0.0f};
  float dragDistance = 0.0f;
  float power = 1.0f;
  glm::vec3 footballPos{0.0f};
  float factor = 34.0f;
  bool canShoot = true;
  int scorePlayer = 0, scoreOpponent = 0;
  int turn = 0;
  bool isGameOver = false;
  glm::vec3 oppKickDir{0.0f};
  int shotsTaken = 0;
  bool returned = true;
  bool isKickedPlayer = false, isKickedOpponent = false;

  // The player's kicks so far (swipes that ended on the player's turn); for the HUD.
  int playerKicks = 0;

  void reflect(engine::Reflector& r) override;
  void start() override;
  void update() override;
  engine::Routine DelayedKick();
  engine::Routine Return();

 private:
  void playerKick();
  void opponentKick();
  int uiFinger_ = -1;  // the finger whose touch began on the user interface: not a swipe
};

}  // namespace game
