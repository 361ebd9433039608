// Per-frame input state from queued events (see Input.h).
#include "platform/input/Input.h"

#include <algorithm>

namespace engine {

Touch Input::getTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Touch t;
    t.phase = Touch::Phase::Canceled;
    return t;
  }
  return touches()[static_cast<size_t>(index)];
}

bool isKeyName(std::string_view name) {
  if (name == "space") return true;
  return name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'));
}

bool Input::keyPressed(std::string_view key) const {
  const auto& keys = keysPressed();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

float Input::getAxis(std::string_view name) const {
  if (quietPointer()) return 0.0f;
  if (name == "Mouse X") return delta_.x * 0.1f;
  if (name == "Mouse Y") return delta_.y * 0.1f;
  return 0.0f;
}

void Input::beginFrame() {
  if (swallowing_ && !held_) swallowing_ = false;  // the swallowed press was released last frame
  down_ = up_ = back_ = movedWhileHeld_ = false;
  keys_.clear();
  wheel_ = {0.0f, 0.0f};
  lastPosition_ = position_;
  bool transition = false;  // of the primary pointer, this frame
  // Fingers that lifted last frame are gone; the others stand still until they move.
  std::erase_if(fingers_, [](const Touch& t) { return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled; });
  for (Touch& t : fingers_) {
    t.phase = Touch::Phase::Stationary;
    t.deltaPosition = {0.0f, 0.0f};
  }
  std::vector<int> fingerTransitions;  // fingers that came down or lifted this frame
  auto finger = [&](int id) -> Touch* {
    for (Touch& t : fingers_)
      if (t.fingerId == id) return &t;
    return nullptr;
  };
  auto transitioned = [&](int id) {
    return std::find(fingerTransitions.begin(), fingerTransitions.end(), id) != fingerTransitions.end();
  };
  while (!queue_.empty()) {
    const InputEvent& e = queue_.front();
    switch (e.kind) {
      case InputEvent::Kind::Back:
        back_ = true;
        break;
      case InputEvent::Kind::Key:
        if (std::find(keys_.begin(), keys_.end(), e.key) == keys_.end()) keys_.push_back(e.key);
        break;
      case InputEvent::Kind::Wheel:
        wheel_ += e.position;
        break;
      case InputEvent::Kind::FingerDown:
      case InputEvent::Kind::FingerUp: {
        const bool isDown = e.kind == InputEvent::Kind::FingerDown;
        Touch* t = finger(e.finger);
        const bool downNow = t && t->phase != Touch::Phase::Ended;
        if (isDown == downNow) break;  // already down, or not down: nothing to do
        if (transitioned(e.finger)) return finishFrame();  // the next one waits a frame
        fingerTransitions.push_back(e.finger);
        if (isDown) {
          fingers_.push_back({e.finger, e.position, {0.0f, 0.0f}, Touch::Phase::Began, e.position});
        } else {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          t->phase = Touch::Phase::Ended;
        }
        break;
      }
      case InputEvent::Kind::FingerMove:
        if (Touch* t = finger(e.finger); t && t->phase != Touch::Phase::Ended) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          if (t->phase == Touch::Phase::Stationary) t->phase = Touch::Phase::Moved;
        }
        break;
      case InputEvent::Kind::PointerDown:
      case InputEvent::Kind::PointerMove:
      case InputEvent::Kind::PointerUp: {
        const bool isPress = e.kind == InputEvent::Kind::PointerDown;
        const bool isRelease = e.kind == InputEvent::Kind::PointerUp;
        if ((isPress || isRelease) && transition) return finishFrame();  // the next one waits a frame
        if (!isPress && !isRelease && held_ && e.position != position_) movedWhileHeld_ = true;
        position_ = e.position;
        if (isPress && !held_) {
          held_ = true;
          down_ = true;
          transition = true;
          pressPosition_ = e.position;
        } else if (isRelease && held_) {
          held_ = false;
          up_ = true;
          transition = true;
          releasePosition_ = e.position;
        }
        break;
      }
    }
    queue_.pop_front();
  }
  finishFrame();
}

void Input::finishFrame() {
  delta_ = position_ - lastPosition_;
  if (down_) delta_ = {0.0f, 0.0f};
  touches_.clear();
  // Touch 0 mirrors the primary pointer.
  if (down_ || held_ || up_) {
    Touch t;
    t.fingerId = 0;
    t.position = position_;
    t.deltaPosition = delta_;
    t.pressPosition = pressPosition_;
    if (down_) t.phase = Touch::Phase::Began;
    else if (up_) t.phase = Touch::Phase::Ended;
    else t.phase = (delta_.x != 0.0f || delta_.y != 0.0f) ? Touch::Phase::Moved : Touch::Phase::Stationary;
    touches_.push_back(t);
  }
  touches_.insert(touches_.end(), fingers_.begin(), fingers_.end());
  fingersOnly_ = fingers_;
}

void Input::reset() {
  queue_.clear();
  *this = Input();
}

}  // namespace engine
