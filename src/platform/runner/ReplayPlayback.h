// Plays a replay file back: every frame the length it had and the input events it was given,
// from the run's first frame to its last (ReplayFile.h). Depends on the input.
#pragma once

#include "platform/runner/ReplayFile.h"

namespace engine {

class ReplayPlayback {
 public:
  explicit ReplayPlayback(Replay replay) : replay_(std::move(replay)) {}

  const Replay& replay() const { return replay_; }
  // Queues on `input` the events of the coming frame and returns its length.
  float beforeFrame(Input& input);
  void afterFrame() { ++frame_; }
  // Every frame was played.
  bool finished() const { return frame_ >= replay_.frames; }
  // The coming frame comes before the level's first (a window need not show it).
  bool beforeLevel() const { return frame_ < replay_.levelFrame; }

 private:
  Replay replay_;
  int frame_ = 0;
  size_t nextInput_ = 0, nextLength_ = 0;
  float dt_ = 0.0f;
};

}  // namespace engine
