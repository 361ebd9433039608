// A replay's playback (see ReplayPlayback.h).
#include "platform/runner/ReplayPlayback.h"

namespace engine {

float ReplayPlayback::beforeFrame(Input& input) {
  const auto& lengths = replay_.lengths;
  while (nextLength_ < lengths.size() && lengths[nextLength_].frame <= frame_) dt_ = lengths[nextLength_++].dt;
  const auto& inputs = replay_.inputs;
  while (nextInput_ < inputs.size() && inputs[nextInput_].frame <= frame_) input.queue(inputs[nextInput_++].event);
  return dt_;
}

}  // namespace engine
