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
  if (name == "space" || name == "left" || name == "right" || name == "tab") return true;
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
  clearLastFrame();
  FrameTransitions done;
  while (!queue_.empty()) {
    if (!apply(queue_.front(), done)) break;  // the next one waits a frame
    queue_.pop_front();
  }
  finishFrame();
}

void Input::clearLastFrame() {
  if (swallowing_ && !held_) swallowing_ = false;  // the swallowed press was released last frame
  down_ = up_ = back_ = movedWhileHeld_ = false;
  keys_.clear();
  wheel_ = {0.0f, 0.0f};
  lastPosition_ = position_;
  // Fingers that lifted last frame are gone; the others stand still until they move.
  std::erase_if(fingers_, [](const Touch& t) { return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled; });
  for (Touch& t : fingers_) {
    t.phase = Touch::Phase::Stationary;
    t.deltaPosition = {0.0f, 0.0f};
  }
}

bool Input::apply(const InputEvent& e, FrameTransitions& done) {
  switch (e.kind) {
    case InputEvent::Kind::Back: back_ = true; return true;
    case InputEvent::Kind::Key:
      if (std::find(keys_.begin(), keys_.end(), e.key) == keys_.end()) keys_.push_back(e.key);
      return true;
    case InputEvent::Kind::Wheel: wheel_ += e.position; return true;
    case InputEvent::Kind::FingerDown:
    case InputEvent::Kind::FingerUp: return applyFingerDownOrUp(e, done);
    case InputEvent::Kind::FingerMove: applyFingerMove(e); return true;
    case InputEvent::Kind::PointerDown:
    case InputEvent::Kind::PointerMove:
    case InputEvent::Kind::PointerUp: return applyPointer(e, done);
  }
  return true;
}

Touch* Input::finger(int id) {
  for (Touch& t : fingers_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

bool Input::applyFingerDownOrUp(const InputEvent& e, FrameTransitions& done) {
  const bool isDown = e.kind == InputEvent::Kind::FingerDown;
  Touch* t = finger(e.finger);
  const bool downNow = t && t->phase != Touch::Phase::Ended;
  if (isDown == downNow) return true;  // already down, or not down: nothing to do
  if (std::find(done.fingers.begin(), done.fingers.end(), e.finger) != done.fingers.end()) return false;
  done.fingers.push_back(e.finger);
  if (isDown) {
    fingers_.push_back({e.finger, e.position, {0.0f, 0.0f}, Touch::Phase::Began, e.position});
  } else {
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    t->phase = Touch::Phase::Ended;
  }
  return true;
}

void Input::applyFingerMove(const InputEvent& e) {
  if (Touch* t = finger(e.finger); t && t->phase != Touch::Phase::Ended) {
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    if (t->phase == Touch::Phase::Stationary) t->phase = Touch::Phase::Moved;
  }
}

bool Input::applyPointer(const InputEvent& e, FrameTransitions& done) {
  const bool isPress = e.kind == InputEvent::Kind::PointerDown;
  const bool isRelease = e.kind == InputEvent::Kind::PointerUp;
  if ((isPress || isRelease) && done.pointer) return false;
  if (!isPress && !isRelease && held_ && e.position != position_) movedWhileHeld_ = true;
  position_ = e.position;
  if (isPress && !held_) {
    held_ = true;
    down_ = true;
    done.pointer = true;
    pressPosition_ = e.position;
  } else if (isRelease && held_) {
    held_ = false;
    up_ = true;
    done.pointer = true;
    releasePosition_ = e.position;
  }
  return true;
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

// Assigning a fresh Input also ends any capture and forgets a held pointer and fingers, so a
// release arriving afterwards does not set up_.
void Input::reset() {
  queue_.clear();
  *this = Input();
}

}  // namespace engine
