// Flick to shoot: after a start count-down, every flick of the first finger makes a new ball at
// a fixed point and pushes it with a speed from the flick's frame count towards a point the
// main camera derives from the flick's direction and where it ended. Depends on the engine
// core, input (touches), the camera and physics.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {
class Rigidbody;
}

namespace game {

class flickBall : public engine::Component {
  ENGINE_COMPONENT(flickBall)
 public:
  glm::vec2 touchStart{0.0f}, touchEnd{0.0f};
  int flickTime = 5;
  int flickLength = 0;
  float ballVelocity = 0.0f;
  float ballSpeed = 0.0f;
  glm::vec3 worldAngle{0.0f};
  engine::Ref<engine::Rigidbody> ballTemplate;
  bool GetVelocity = false;
  float comfortZone = 0.0f;
  bool couldBeSwipe = false;
  float startCountdownLength = 0.0f;
  bool startTheTimer = false;
  static inline bool globalGameStart = false;
  static inline bool shootEnable = false;
  float startGameTimer = 0.0f;

  // Balls made by flicks so far; for the HUD.
  int ballsShot = 0;

  void reflect(engine::Reflector& r) override;
  void start() override;
  void update() override;
  // The speed step and force scale of the flick counted so far (flickTime); resets flickTime.
  void computeSpeed();
  // worldAngle from the flick: 800 px above touchEnd, on the line the flick (touchStart to
  // touchEnd) draws from the ball's point on the screen.
  void computeDirection();

 private:
  void shoot();
  bool startedOnUi_ = false;  // the first finger came down on the user interface
};

}  // namespace game
