// The curve throw's ball (see Ball.h).
#include "controllers/Ball.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "controllers/ThrowBallController.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"

namespace game {

// Moves the ball by writing its transform from routines and from the fixed step. The position
// taken on enabling is the rest point for the hop and for the glide back. A throw cancels the hop
// and records the distance to the target, which fixedUpdate later compares with what remains to
// decide when a curve's sideways drift begins. A reset stops the running routines, glides home and
// then starts hopping again.
void Ball::reflect(engine::Reflector& r) {
  engine::field(r, "cam", cam);
  engine::method(r, "ResetBall", this, &Ball::ResetBall);
  engine::method(r, "SetCurve", this, &Ball::SetCurve);
}

// Taken again on each enabling, so the ball must already be at its rest position then.
void Ball::onEnable() { initialPosition = transform().position(); }

void Ball::start() {
  if (auto* body = getComponent<engine::Rigidbody>()) rigid = body->ref<engine::Rigidbody>();
  if (engine::Transform* child = transform().find("Ball")) childBall = child->gameObject().transformRef();
  initialScale = transform().localScale();
  if (!cam.get()) {
    if (engine::Camera* main = world().mainCamera()) cam = main->ref<engine::Camera>();
  }
  // The handle is kept so that isThrow can stop the hop halfway through a glide.
  jumpRoutine = startRoutine(JumpAround(0.3f), "JumpAround");
}

void Ball::fixedUpdate() {
  if (!isCurve) return;
  ThrowBallController* controller = ThrowBallController::Instance();
  engine::Transform* aim = controller ? controller->target.get() : nullptr;
  const float r = aim ? aim->position().z - transform().position().z : 0.0f;
  // Drift begins once 1/9.5 of the distance along z is covered: with throwPos 9.5, when 8.5 or
  // less remains.
  if (r <= throwPos * (1.0f - 1.0f / 9.5f)) {
    // The routine sets isWind itself, which keeps later steps from starting a second ramp.
    if (!isWind) startRoutine(wind(0.5f), "wind");
    const float dt = time().deltaTime();
    // A positive curveForce pushes towards the transform's left, a negative one to its right. The
    // speed is curveForce times the ramp, so 0.1 grows from 0.1 to 2.6 units per second.
    transform().setPosition(transform().position() + transform().right() * (-curveForce * curveWind * dt));
  }
}

void Ball::isThrow(bool flag) {
  // The hop has to stop first, or its glide would go on overwriting the thrown ball's position.
  if (jumpRoutine) {
    stopRoutine(jumpRoutine);
    jumpRoutine = {};
  }
  ballThrowed = flag;
  ThrowBallController* controller = ThrowBallController::Instance();
  isRotate = !(controller && controller->isCalculatingDir);
  engine::Transform* aim = controller ? controller->target.get() : nullptr;
  // Measured at the moment of the throw, as the reference for the drift's start; without a
  // controller or target it is 0.
  throwPos = aim ? aim->position().z - transform().position().z : 0.0f;
}

void Ball::SetCurve(float cFactore) {
  curveForce = cFactore;
  isCurve = true;
  engine::Debug::Log("This is a Curve Throw");
}

void Ball::ResetBall() {
  // Cleared before the hop restarts, because JumpAround's loop ends as soon as it sees the flag
  // set.
  ballThrowed = false;
  stopAllRoutines();
  jumpRoutine = {};
  startRoutine(GobackToDefaultPosition(0.3f), "GobackToDefaultPosition");
}

engine::Routine Ball::wind(float t) {
  isWind = true;
  float i = 0.0f;
  while (i < 1.0f) {
    i += time().deltaTime() / t;
    // The factor climbs from 1 to 26 in t seconds, passing 13.5 halfway, and stays at its last
    // value when the routine ends.
    curveWind = 1.0f + 25.0f * std::clamp(i, 0.0f, 1.0f);
    co_await engine::NextFrame{};
  }
}

engine::Routine Ball::glide(glm::vec3 from, glm::vec3 to, float duration) {
  float i = 0.0f;
  while (i < 1.0f) {
    i += time().deltaTime() * (1.0f / duration);
    // The last frame usually carries i past 1; the limit makes the ball land exactly on `to`.
    transform().setPosition(glm::mix(from, to, std::min(i, 1.0f)));
    co_await engine::NextFrame{};
  }
}

engine::Routine Ball::JumpAround(float tm) {
  while (!ballThrowed) {
    // This wait also makes the loop yield when the game has not started; without it the loop would
    // spin without ever giving up the frame.
    co_await engine::WaitSeconds{0.4f};
    transform().setPosition(initialPosition);
    ThrowBallController* controller = ThrowBallController::Instance();
    if (controller && controller->isGameStart) {
      isRotate = true;
      isRotateLeft = !isRotateLeft;
      const glm::vec3 up = initialPosition + glm::vec3(0.0f, 0.05f, 0.0f);
      const glm::vec3 down = initialPosition - glm::vec3(0.0f, 0.05f, 0.0f);
      co_await glide(initialPosition, up, tm);
      // With tm = 0.3 the hop takes 0.3 s up, about 0.43 s down and 0.27 s back to rest.
      co_await glide(up, down, tm / 0.7f);
      isRotate = false;
      co_await glide(down, initialPosition, tm / 1.1f);
    }
  }
}

engine::Routine Ball::GobackToDefaultPosition(float tm) {
  co_await glide(transform().position(), initialPosition, tm);
  transform().setPosition(initialPosition);
  if (engine::Transform* child = childBall.get()) child->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  isRotate = false;
  // Started only after the glide has finished, so that two routines do not write the position at
  // once.
  jumpRoutine = startRoutine(JumpAround(0.3f), "JumpAround");
}

}  // namespace game
