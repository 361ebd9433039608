// The curve throw's ball: hops at rest, glides back after a rejected throw, and drifts sideways
// on a curve throw with a drift that ramps up over half a second. Reads the scene's
// ThrowBallController (target, isCalculatingDir, isGameStart). Depends on the engine core,
// physics and the camera.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {
class Rigidbody;
class Camera;
}  // namespace engine

namespace game {

class Ball : public engine::Component {
  ENGINE_COMPONENT(Ball)
 public:
  glm::vec3 initialPosition{0.0f};
  bool isWind = false;
  bool isRotateLeft = true;
  float curveWind = 1.0f;
  float curveForce = 0.0f;
  float throwPos = 0.0f;
  engine::Ref<engine::Transform> childBall;
  bool isCurve = false;
  engine::Ref<engine::Rigidbody> rigid;
  bool ballThrowed = false;
  glm::vec3 initialScale{1.0f};
  engine::RoutineHandle jumpRoutine;
  bool isRotate = false;
  engine::Ref<engine::Camera> cam;

  void reflect(engine::Reflector& r) override;
  void onEnable() override;
  void start() override;
  void fixedUpdate() override;

  void isThrow(bool flag);
  void SetCurve(float cFactore);
  void ResetBall();
  engine::Routine wind(float t);
  engine::Routine JumpAround(float tm);
  engine::Routine GobackToDefaultPosition(float tm);

 private:
  // Moves the ball from `from` to `to` in `duration` seconds, one linear step a frame.
  engine::Routine glide(glm::vec3 from, glm::vec3 to, float duration);
};

}  // namespace game
