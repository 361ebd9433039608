// The pointer between its reports (see PointerPath.h).
#include "platform/input/PointerPath.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

void PointerPath::press(float now, glm::vec2 at) {
  from_ = to_ = shown_ = at;
  progress_ = 1.0f;
  span_ = 0.0f;
  lastNow_ = lastReport_ = now;
  intervals_.fill(0.0f);
  next_ = 0;
  started_ = true;
}

glm::vec2 PointerPath::at(float now, glm::vec2 reported) {
  if (!started_) press(now, reported);
  if (now == lastNow_ && reported == to_) return shown_;
  const float frame = std::max(now - lastNow_, 0.0f);
  lastNow_ = now;
  if (reported != to_) {
    const float interval = now - lastReport_;
    lastReport_ = now;
    if (interval > 0.0f && interval <= kSlowestReport) {
      intervals_[next_] = interval;
      next_ = (next_ + 1) % intervals_.size();
    }
    span_ = *std::max_element(intervals_.begin(), intervals_.end());
    from_ = shown_;
    to_ = reported;
    progress_ = 0.0f;
  }
  // Reports about once a frame or faster (a frame's jitter allowed for) need no spreading.
  if (span_ <= 1.25f * frame || span_ <= 0.0f) {
    progress_ = 1.0f;
  } else {
    progress_ = std::min(progress_ + frame / span_, 1.0f);
  }
  shown_ = glm::mix(from_, to_, progress_);
  return shown_;
}

}  // namespace engine
