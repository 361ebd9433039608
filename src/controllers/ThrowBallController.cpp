// The curve throw controller (see ThrowBallController.h).
#include "controllers/ThrowBallController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "controllers/Ball.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// Lets the pointer drag a ball and throws it on release, with a curve if it was circled long
// enough. GetBallNow() supplies a ball; onMouseDown() fixes a drag plane and starts the sampling;
// onMouseDrag() moves the ball and records its path; update() meanwhile measures the circling.
// onMouseUp() turns the last samples into a force or rejects the throw, and a successful throw
// calls GetBallNow() again. These steps share currentBall, the sample lists and the flags
// isCalculatingDir and isStartRoate.
constexpr float kRadToDeg = 57.29578f;
// The number of newest drag samples kept.
constexpr size_t kSamples = 5;

}  // namespace

void ThrowBallController::reflect(engine::Reflector& r) {
  engine::field(r, "factor", factor);
  engine::field(r, "firstBallDelay", firstBallDelay);
  engine::field(r, "startPos", startPos);
  engine::field(r, "ball", ball);
  engine::field(r, "minThrow", minThrow);
  engine::field(r, "maxThrow", maxThrow);
  engine::field(r, "linkedObject", linkedObject);
  engine::field(r, "target", target);
  engine::field(r, "curveParticle", curveParticle);
  engine::method(r, "ResetBall", this, &ThrowBallController::ResetBall);
}

void ThrowBallController::awake() { throwPaperInstance = ref<ThrowBallController>(); }

void ThrowBallController::start() {
  nextBallDelay_ = firstBallDelay;
  startRoutine(GetBallNow(), "GetBallNow");
}

Ball* ThrowBallController::currentBallPart() const {
  engine::GameObject* b = currentBall.get();
  return b ? b->getComponent<Ball>() : nullptr;
}

glm::vec2 ThrowBallController::pointer() { return path_.at(time().time(), input().mousePosition()); }

bool ThrowBallController::pointerOnPlane(glm::vec3& hit) {
  engine::Camera* cam = world().mainCamera();
  if (!cam) return false;
  const engine::Ray ray = cam->screenPointToRay(pointer());
  const float facing = glm::dot(planeNormal, ray.direction);
  if (std::fabs(facing) < 1e-6f) return false;
  const float t = glm::dot(planePoint - ray.origin, planeNormal) / facing;
  if (!(t >= 0.0f)) return false;
  hit = ray.at(t);
  return true;
}

void ThrowBallController::hideCurveParticle() {
  if (engine::ParticleSystem* p = curveParticle.get()) {
    p->stop();
    p->gameObject().setActive(false);
  }
}

void ThrowBallController::update() {
  engine::GameObject* b = currentBall.get();
  if (b) transform().setPosition(b->transform().position());
  if (!isCalculatingDir || !b) return;
  const glm::vec3 here = b->transform().position();
  float angle = 0.0f;
  engine::Transform* child = ballChildObj.get();
  engine::Camera* cam = world().mainCamera();
  if (child && cam) {
    // The child's local position taken as a world position, as the throw has always read it.
    const glm::vec3 p = cam->worldToScreenPoint(child->localPosition());
    const glm::vec2 towards = pointer() - glm::vec2(p.x, p.y);
    angle = std::atan2(towards.y, towards.x) * kRadToDeg;
  }
  if (glm::distance(here, lastBallPosition) > 0.0f) {
    if (isStartRoate) {
      const float dx = here.x - lastBallPosition.x, dy = here.y - lastBallPosition.y;
      if (dx > dy) totalX += 0.12f;
      else if (dx < dy) totalY += 0.12f;
      if (totalX >= 2.0f && totalY >= 2.0f) {
        isCurveReady = true;
        if (engine::ParticleSystem* p = curveParticle.get()) {
          p->gameObject().setActive(true);
          if (p->isStopped()) p->play();
          p->transform().setPosition(here);
        }
      }
    } else {
      invoke("ResetBall", 0.01f);
    }
    isStartRoate = true;
    if (!(angle > lastAngel)) ++DirectionR;
    else ++DirectionL;
    float stepDegrees;
    if (DirectionL < DirectionR) {
      angleDirection = 1;
      stepDegrees = 40.0f;
    } else {
      angleDirection = -1;
      stepDegrees = -40.0f;
    }
    if (child) child->rotate({0.0f, 0.0f, stepDegrees});
  } else if (isStartRoate) {
    startRoutine(StopRotation(angleDirection, 0.5f), "StopRotation");
  }
  lastAngel = angle;
  lastBallPosition = here;
}

void ThrowBallController::onMouseDown() {
  engine::GameObject* b = currentBall.get();
  // A touch that starts on the user interface (the HUD's buttons) is not a throw.
  pressedOnUi_ = world().isPointerOverUi(input().pressPosition());
  if (!b || pressedOnUi_) return;
  engine::Camera* cam = world().mainCamera();
  if (!cam) return;
  path_.press(time().time(), input().pressPosition());
  planePoint = b->transform().position();
  planeNormal = cam->transform().forward();
  glm::vec3 hit;
  if (!pointerOnPlane(hit)) return;
  v3Offset = planePoint - hit;
  ObjectMouseDown = true;
  if (!isGameStart) return;
  ballPos.clear();
  ballTime.clear();
  ballTime.push_back(time().time());
  ballPos.push_back(planePoint);
  totalX = totalY = 0.0f;
  DirectionL = DirectionR = 0;
  isCurveReady = false;
  isCalculatingDir = true;
  if (Ball* part = currentBallPart()) part->isThrow(true);
  if (engine::Transform* child = b->transform().find("Ball")) ballChildObj = child->gameObject().transformRef();
  startRoutine(GettingDirection(), "GettingDirection");
}

void ThrowBallController::onMouseDrag() {
  engine::GameObject* b = currentBall.get();
  if (!ObjectMouseDown || !b) return;
  glm::vec3 hit;
  if (!pointerOnPlane(hit)) return;
  v3Offset.z = 0.0f;
  // Only x and y follow the pointer; the ball keeps its own depth.
  const glm::vec3 moved{hit.x + v3Offset.x, hit.y + v3Offset.y, b->transform().position().z};
  b->transform().setPosition(moved);
  if (engine::GameObject* linked = linkedObject.get()) linked->transform().setPosition(moved);
  if (ballPos.empty()) {
    ballPos.push_back(moved);
  } else if (glm::distance(moved, ballPos.back()) >= 0.01f) {
    if (ballPos.size() >= kSamples) {
      // The oldest time goes with the oldest position, so that equal indices still belong
      // together.
      if (!ballTime.empty()) ballTime.erase(ballTime.begin());
      ballPos.erase(ballPos.begin());
    }
    ballTime.push_back(time().time());
    ballPos.push_back(moved);
  }
}

void ThrowBallController::reject() {
  // This is the ball's own ResetBall(), not the method of the same name in this class.
  if (Ball* part = currentBallPart()) part->ResetBall();
}

void ThrowBallController::onMouseUp() {
  hideCurveParticle();
  // Ends the loop in GettingDirection() and stops update() from measuring.
  isCalculatingDir = false;
  ObjectMouseDown = false;
  engine::GameObject* b = currentBall.get();
  if (!b || !isGameStart || pressedOnUi_) return;
  if (ballPos.empty() || ballTime.empty()) {  // released without a press on the ball
    reject();
    return;
  }
  // Takes the second newest sample, as the newest may lie right at the release point; a single
  // sample is used itself.
  const size_t ref = ballPos.size() >= 2 ? ballPos.size() - 2 : 0;
  const glm::vec3 refPos = ballPos[ref];
  const float refTime = ballTime[std::min(ref, ballTime.size() - 1)];
  const glm::vec3 here = b->transform().position();
  // Rejects a ball that was still between the last two passes of GettingDirection(), one that did
  // not move upwards, and one that moved less than 0.02.
  if (lastPos == startPos || !(here.y > refPos.y) || glm::distance(here, refPos) < 0.02f) {
    reject();
    return;
  }
  const glm::vec3 d = here - refPos;
  const float dt = time().time() - refTime;
  if (!(dt > 0.0f)) {  // no time between the sample and the release: no speed to throw with
    reject();
    return;
  }
  Ball* part = currentBallPart();
  if (part) part->isThrow(true);
  // With d (0.3, 0.4, 0) and dt 0.1 the speeds before clamping are 1.5, 2 and 5: sideways and up
  // take half the speed, forward takes the full length.
  const float vx = std::clamp(0.5f * d.x / dt, minThrow.x, maxThrow.x);
  const float vy = std::clamp(0.5f * d.y / dt, minThrow.y, maxThrow.y);
  float vz = std::clamp(glm::length(d) / dt, minThrow.z, maxThrow.z);
  ++throws;
  if (isCurveReady) {
    if (part) part->SetCurve(angleDirection == 1 ? -0.2f : 0.2f);
    // A curved throw gives up 0.1 of forward speed but keeps at least 2.3: 5 becomes 4.9, and 2.35
    // becomes 2.3.
    vz = std::max(vz - 0.1f, 2.3f);
    ++curveThrows;
  }
  // GetBallNow() switches the collider off on a new ball, so it stays off until the throw.
  if (auto* collider = b->getComponent<engine::Collider>()) collider->setEnabled(true);
  if (auto* body = b->getComponent<engine::Rigidbody>()) {
    body->setUseGravity(true);
    body->addForce(glm::vec3(vx, vy, vz) * factor, engine::physics::Force);
  }
  startRoutine(GetBallNow(), "GetBallNow");
}

void ThrowBallController::ResetBall() {
  // While the ball is spinning, the counts and samples must survive for the throw.
  if (isStartRoate) return;
  totalX = totalY = 0.0f;
  DirectionL = DirectionR = 0;
  isCurveReady = false;
  engine::GameObject* b = currentBall.get();
  if (b) startPos = b->transform().position();
  ballPos.clear();
  ballTime.clear();
  if (b) {
    ballTime.push_back(time().time());
    ballPos.push_back(b->transform().position());
  }
  hideCurveParticle();
}

engine::Routine ThrowBallController::GetBallNow() {
  engine::Debug::Log("Spawming new Ball..");
  const float wait = nextBallDelay_;
  nextBallDelay_ = 3.0f;
  if (wait > 0.0f) co_await engine::WaitSeconds{wait};
  if (engine::GameObject* old = currentBall.get()) world().destroy(*old);
  engine::GameObject* templ = need(ball, "ball");
  if (!templ) co_return;
  engine::GameObject& copy = world().instantiate(*templ, templ->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  copy.setActive(true);
  currentBall = copy.ref();
  if (auto* collider = copy.getComponent<engine::Collider>()) collider->setEnabled(false);
}

engine::Routine ThrowBallController::GettingDirection() {
  while (isCalculatingDir) {
    startTime = time().time();
    // Keeps the previous position beside the new one; onMouseUp() compares the two to see whether
    // the ball was moving.
    lastPos = startPos;
    engine::GameObject* b = currentBall.get();
    engine::Camera* cam = world().mainCamera();
    if (b && cam) {
      const glm::vec3 p = b->transform().position();
      const glm::vec3 s = cam->worldToScreenPoint(p);
      startPos = cam->screenToWorldPoint({s.x, s.y, p.z - cam->transform().position().z});
    }
    co_await engine::WaitSeconds{0.01f};
  }
}

engine::Routine ThrowBallController::StopRotation(int direction, float t) {
  isStartRoate = false;
  float i = 0.0f;
  // The fade starts in proportion to the collected totalX and falls in a straight line: with t at
  // 0.5, half of it is left after 0.25 seconds.
  const float from = rotationSpeed * totalX;
  while (i < 1.0f) {
    co_await engine::NextFrame{};
    // Leaving here also skips the resets below, which would wipe the counts of the new spin.
    if (isStartRoate) co_return;  // the spin started again
    const float dt = time().deltaTime();
    i += dt / t;
    const float s = from * (1.0f - std::min(i, 1.0f));
    if (engine::Transform* child = ballChildObj.get()) child->rotate({0.0f, 0.0f, (direction == 1 ? 40.0f : -40.0f) * s * dt});
  }
  // A ball held still for the whole fade loses its curve and has to be circled again.
  totalX = totalY = 0.0f;
  DirectionL = DirectionR = 0;
  isCurveReady = false;
  rotationSpeed = 100.0f;
  hideCurveParticle();
}

}  // namespace game
