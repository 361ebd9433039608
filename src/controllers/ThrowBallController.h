// The curve throw: spawns a ball from a template, lets the player drag it on a plane facing the
// camera, spins it when the drag circles, and throws it on release with the speed of the last
// part of the drag; a drag that gathered movement both ways makes a curve throw (Ball drifts
// sideways). One per scene; the ball reads it through throwPaperInstance.
// Depends on the engine core, camera, physics and particles; on Ball (the spawned ball's part).
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/input/PointerPath.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Ball;

class ThrowBallController : public engine::Component {
  ENGINE_COMPONENT(ThrowBallController)
 public:
  static inline engine::Ref<ThrowBallController> throwPaperInstance;
  std::vector<glm::vec3> ballPos;
  std::vector<float> ballTime;
  engine::Ref<engine::GameObject> currentBall;
  bool isCurveReady = false;
  float factor = 230.0f;
  // Seconds before the scene's first ball (every later ball comes 3 s after a throw); 0 puts the
  // ball on show with the scene, under its hint.
  float firstBallDelay = 3.0f;
  float startTime = 0.0f;
  glm::vec3 startPos{0.0f};
  engine::Ref<engine::GameObject> ball;
  engine::Ref<engine::Transform> ballChildObj;
  glm::vec3 minThrow{0.0f};
  glm::vec3 maxThrow{0.0f};
  bool isCalculatingDir = false;
  bool isGameStart = true;
  bool isStartRoate = false;
  bool ObjectMouseDown = false;
  glm::vec3 lastPos{0.0f};
  glm::vec3 lastBallPosition{0.0f};
  glm::vec3 v3Offset{0.0f};
  float lastAngel = 0.0f;
  float rotationSpeed = 2.5f;
  float totalX = 0.0f, totalY = 0.0f;
  int angleDirection = 0;
  int DirectionL = 0, DirectionR = 0;
  glm::vec3 planePoint{0.0f}, planeNormal{0.0f, 0.0f, 1.0f};  // the drag plane
  engine::Ref<engine::GameObject> linkedObject;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::ParticleSystem> curveParticle;

  static ThrowBallController* Instance() { return throwPaperInstance.get(); }
  bool IsGameStart() const { return isGameStart; }
  void IsGameStart(bool on) { isGameStart = on; }
  bool IsGettingDirection() const { return isCalculatingDir; }
  void IsGettingDirection(bool on) { isCalculatingDir = on; }

  // Throws made so far (accepted releases) and how many of them curved; for the HUD.
  int throws = 0, curveThrows = 0;

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void start() override;
  void update() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;

  void ResetBall();
  engine::Routine GetBallNow();
  engine::Routine GettingDirection();
  engine::Routine StopRotation(int direction, float t);

 private:
  Ball* currentBallPart() const;
  // The pointer's ray from the main camera meets the drag plane at `hit`; false when it does not.
  bool pointerOnPlane(glm::vec3& hit);
  // The pointer this frame as the hand moved it (see PointerPath): the spin and the drag look at
  // it once a frame, so a pointer that reports more slowly than the frames still moves in each.
  glm::vec2 pointer();
  void hideCurveParticle();
  void reject();
  float nextBallDelay_ = 3.0f;  // the wait of the coming GetBallNow
  bool pressedOnUi_ = false;    // the press began on the user interface: this gesture is ignored
  engine::PointerPath path_;
};

}  // namespace game
