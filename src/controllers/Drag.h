// Target drag: swipe anywhere on the screen to kick the ball at targets; a target hit counts,
// hides the target and redraws the coins; the ball comes back 3 s after touching a target, the
// net or a post, and 8 s after the kick when it touched none of them (else the game would stop
// for good with the ball lying on the grass). Depends on the engine core, input, physics, UI text and the coin spawner.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class Drag : public engine::Component {
  ENGINE_COMPONENT(Drag)
 public:
  static inline engine::Ref<Drag> instance;
  glm::vec3 firstpos{0.0f};
  glm::vec3 lastpos{0.0f};
  glm::vec3 force{0.0f};
  glm::vec3 startpos{0.0f};
  glm::vec3 WindSpeed{0.0f};
  float starttime = 0.0f, endtime = 0.0f;
  float dragdistance = 0.0f;
  bool returned = true;
  bool inAir = false;
  bool isLine = false;
  int targetcount = 0;
  engine::Ref<engine::Text> targetText;

  void reflect(engine::Reflector& r) override;
  void onEnable() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::Collision& c) override;
  engine::Routine Returnball();
  // Seconds in the air after which a ball that touched no target, net or post comes back.
  static constexpr float kLostBallSeconds = 8.0f;

 private:
  engine::Routine BringBackLostBall();
  bool pressed_ = false;    // a press seen while at rest, not on the user interface
  bool returning_ = false;  // a Returnball is under way
};

}  // namespace game
