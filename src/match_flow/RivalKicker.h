// The rival of the race levels, on show: a footballer in the rival's own kit who goes to each
// ball the launcher puts down and kicks it.
//
// Contract (every frame, update):
//  - When the launcher (BallLauncher::instance) has a newer ball than the last one seen, this
//    object stands at that ball, `standBack` metres behind it on the line to the launcher's
//    first aim point and `standAside` to its outer side (away from the pitch's middle, x = 0),
//    facing along that line, and its animator gets `trigger` (the run-up, the strike and the
//    follow through, timed to the launcher's kick 0.8 s after the ball appears).
//  - Without a launcher, or before its first ball, it stands where it was authored.
// Information only: it moves no ball and stores nothing. Depends on the launcher, the engine
// core and the animator.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {
class Rigidbody;
}

namespace game {

class RivalKicker : public engine::Component {
  ENGINE_COMPONENT(RivalKicker)
 public:
  float standBack = 0.15f;
  float standAside = 0.3f;
  std::string trigger = "rivalkick";

  void reflect(engine::Reflector& r) override;
  void update() override;

  // Kicks seen so far (new balls stood at).
  int kicks() const { return kicks_; }

 private:
  const engine::Rigidbody* last_ = nullptr;
  int kicks_ = 0;
};

}  // namespace game
