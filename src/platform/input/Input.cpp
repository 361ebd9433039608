// Per-frame input state from queued events (see Input.h).
#include "platform/input/Input.h"

namespace engine {

Touch Input::getTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Touch t;
    t.phase = Touch::Phase::Canceled;
    return t;
  }
  return touches_[static_cast<size_t>(index)];
}

float Input::getAxis(std::string_view name) const {
  if (name == "Mouse X") return delta_.x * 0.1f;
  if (name == "Mouse Y") return delta_.y * 0.1f;
  return 0.0f;
}

void Input::beginFrame() {
  down_ = up_ = back_ = false;
  lastPosition_ = position_;
  bool wasHeld = held_;
  bool transition = false;
  // Ended touches leave after one frame.
  if (!touches_.empty() && (touches_[0].phase == Touch::Phase::Ended || touches_[0].phase == Touch::Phase::Canceled)) {
    touches_.clear();
  }
  while (!queue_.empty()) {
    const InputEvent& e = queue_.front();
    if (e.kind == InputEvent::Kind::Back) {
      back_ = true;
      queue_.pop_front();
      continue;
    }
    bool isPress = e.kind == InputEvent::Kind::PointerDown;
    bool isRelease = e.kind == InputEvent::Kind::PointerUp;
    if ((isPress || isRelease) && transition) break;  // the next transition waits a frame
    position_ = e.position;
    if (isPress && !held_) {
      held_ = true;
      down_ = true;
      transition = true;
    } else if (isRelease && held_) {
      held_ = false;
      up_ = true;
      transition = true;
    }
    queue_.pop_front();
  }
  delta_ = position_ - lastPosition_;
  if (down_) delta_ = {0.0f, 0.0f};
  // Touch 0 mirrors the primary pointer.
  if (down_ || held_ || up_) {
    Touch t;
    t.fingerId = 0;
    t.position = position_;
    t.deltaPosition = delta_;
    if (down_) t.phase = Touch::Phase::Began;
    else if (up_) t.phase = Touch::Phase::Ended;
    else t.phase = (delta_.x != 0.0f || delta_.y != 0.0f) ? Touch::Phase::Moved : Touch::Phase::Stationary;
    touches_.assign(1, t);
  } else if (!wasHeld) {
    touches_.clear();
  }
}

void Input::reset() {
  queue_.clear();
  *this = Input();
}

}  // namespace engine
