// Flick to shoot (see flickBall.h).
#include "controllers/flickBall.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// Counts down, then turns flicks of the first touch into balls made at this point. start arms the
// count-down and update runs it; while shootEnable is false, touches are ignored. After that,
// update follows touch 0 through its phases and counts frames in flickTime until a flick ends.
// shoot then makes the copy, computeSpeed turns the frame count into ballSpeed, computeDirection
// turns touchEnd into worldAngle, and their product is the force.
const glm::vec3 kBallPoint{0.0f, 2.6f, -11.0f};  // where every flicked ball is made

}  // namespace

void flickBall::reflect(engine::Reflector& r) {
  engine::field(r, "ballTemplate", ballTemplate);
  engine::field(r, "comfortZone", comfortZone);
  engine::field(r, "startCountdownLength", startCountdownLength);
}

void flickBall::start() {
  startTheTimer = true;
  // The count-down runs for this scene: a flick scene entered again waits for it again.
  globalGameStart = shootEnable = false;
  time().setTimeScale(1.0f);
}

void flickBall::update() {
  if (startTheTimer) startGameTimer += time().deltaTime();
  if (startGameTimer > startCountdownLength) {
    globalGameStart = shootEnable = true;
    startTheTimer = false;
    startGameTimer = 0.0f;
  }
  if (!shootEnable) {
    engine::Debug::Log("shot disabled!");
    return;
  }
  engine::Debug::Log("enabled!");
  engine::Input& in = input();
  if (in.touchCount() > 0) {
    using Phase = engine::Touch::Phase;
    const engine::Touch t = in.getTouch(0);
    switch (t.phase) {
      case Phase::Began:
        startedOnUi_ = world().isPointerOverUi(t.position);
        flickTime = GetVelocity ? 6 : 5;
        couldBeSwipe = true;
        GetVelocity = true;
        touchStart = t.position;
        break;
      case Phase::Moved: couldBeSwipe = std::fabs(t.position.y - touchStart.y) >= comfortZone; break;
      case Phase::Stationary:
        if (std::fabs(t.position.y - touchStart.y) < comfortZone) couldBeSwipe = false;
        break;
      case Phase::Ended:
        if (couldBeSwipe && !startedOnUi_ && glm::distance(t.position, touchStart) > comfortZone) {
          GetVelocity = false;
          touchEnd = t.position;
          shoot();
        }
        break;
      case Phase::Canceled: break;
    }
  }
  if (GetVelocity) ++flickTime;
}

void flickBall::computeSpeed() {
  flickLength = 90;
  // Integer division makes the speed change in steps: 10 frames give 90 / 80 = 1, 45 give 2, 60
  // give 3. At exactly 90 the divisor would be zero, so the velocity is set to 0 instead.
  if (flickTime > 0) ballVelocity = flickTime == 90 ? 0.0f : static_cast<float>(90 / (90 - flickTime));
  const float s = ballVelocity * 30.0f;
  // Leaves 35 percent of s: a velocity of 2 gives 60 - 39 = 21.
  ballSpeed = s + s * -0.65f;
  if (ballSpeed < -33.0f) ballSpeed = -33.0f;
  engine::Debug::Log("flick was", flickTime);
  flickTime = 5;
}

void flickBall::computeDirection() {
  engine::Camera* cam = world().mainCamera();
  if (!cam) {
    worldAngle = glm::vec3(0.0f);
    return;
  }
  // The depth is taken as its size: (near - 100) * 1.8 is negative for every usable near clip
  // plane, which would put the point behind the camera and throw the ball back at the player.
  const float depth = std::fabs((cam->nearClipPlane - 100.0f) * 1.8f);
  // The point lies 800 px above where the flick ended, on the line the flick drew from the ball:
  // a flick up and to the left goes left wherever on the screen it was made.
  const glm::vec3 ball = cam->worldToScreenPoint(kBallPoint);
  const float aimY = touchEnd.y + 800.0f;
  const glm::vec2 d = touchEnd - touchStart;
  const float slope = std::clamp(d.x / std::max(d.y, comfortZone > 0.0f ? comfortZone : 1.0f), -1.0f, 1.0f);
  worldAngle = cam->screenToWorldPoint({ball.x + slope * (aimY - ball.y), aimY, depth});
}

void flickBall::shoot() {
  engine::Rigidbody* templ = need(ballTemplate, "ballTemplate");
  if (!templ) return;
  engine::GameObject& copy = world().instantiate(templ->gameObject(), kBallPoint, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  copy.setActive(true);
  ++ballsShot;
  computeSpeed();
  computeDirection();
  if (auto* body = copy.getComponent<engine::Rigidbody>()) body->addForce(ballSpeed * worldAngle, engine::physics::Force);
}

}  // namespace game
