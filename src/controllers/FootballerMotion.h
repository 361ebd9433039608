// Animation by parts: plays keyframed clips (content/FootballerClips.h) on the parts of the
// Footballer on this object or below it, chosen by the state of an Animator, so the animator's
// states and triggers (a kicker's run-up, a keeper's dives) drive the figure with their own
// timing while their tweens move the whole body.
//
// Contract, every frame (update):
//  - The animator (this object's when `animator` is empty) is in some state; the clip of the
//    first `clips` entry naming that state plays, at the state's time over its duration (a
//    state without a duration plays the clip over its own period, looping). A state no entry
//    names plays `idleClip`.
//  - A reaction whose watched animator has entered its `state` since the last frame plays its
//    clip for `seconds` instead (looping), the last one to start winning; "" watches nothing.
//  - Entering another clip blends from the pose shown over the clip's blend-in time.
//  - Each part joint is turned from its rest by the pose; the body (the shorts) is lifted by the
//    pose's lift in the figure's axes. Parts the pose leaves out are at rest.
//  - Without a Footballer, or with unknown clip names (one warning each), nothing moves.
//  - In a run that will draw no more frames (World::framesDrawn) nothing of this runs: the clips
//    and the pose serve only the parts, which are only ever seen.
#pragma once

#include <string>
#include <vector>

#include "content/FootballerClips.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class Footballer;

class FootballerMotion : public engine::Component {
  ENGINE_COMPONENT(FootballerMotion)
 public:
  struct StateClip {
    std::string state;
    std::string clip;
    void reflect(engine::Reflector& r);
  };
  struct Reaction {
    engine::Ref<engine::Animator> watch;
    std::string state;
    std::string clip;
    float seconds = 2.0f;
    void reflect(engine::Reflector& r);
  };
  engine::Ref<engine::Animator> animator;
  std::vector<StateClip> clips;
  std::string idleClip = "stand";
  std::vector<Reaction> reactions;

  void reflect(engine::Reflector& r) override;
  void start() override;
  void update() override;

  // The clip shown in the last update ("" before the first).
  const std::string& playing() const { return playing_; }

 private:
  Footballer* figure();
  const figure::Clip* clipNamed(const std::string& name);
  void apply(const figure::Pose& pose);

  engine::Ref<Footballer> figure_;
  std::string playing_;
  std::string lastState_;
  float clipTime_ = 0.0f;
  figure::Pose from_, shown_;
  std::vector<std::string> reactionStates_;
  int reacting_ = -1;
  float reactionLeft_ = 0.0f;
  std::vector<std::string> warned_;
};

}  // namespace game
