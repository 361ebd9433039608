// The ball placer: puts one ball at a throwing point when the scene starts and puts it back
// there on ResetBallPositon (a button). Depends on the engine core and physics.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Ball;

class Projectile : public engine::Component {
  ENGINE_COMPONENT(Projectile)
 public:
  static inline engine::Ref<Projectile> instance;
  engine::Ref<engine::GameObject> bulletInstance;
  std::vector<engine::Ref<engine::Transform>> targetpoints;
  engine::Ref<engine::Transform> throwPoint;
  static inline engine::Ref<engine::Transform> pos;
  engine::Ref<engine::GameObject> ball;
  float timeTillHit = 1.0f;
  engine::Ref<engine::Rigidbody> rigid;
  bool isThrows = false;

  void reflect(engine::Reflector& r) override;
  void start() override;
  void ResetBallPositon();

 private:
  engine::Ref<Ball> b;
};

}  // namespace game
