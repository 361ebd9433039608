// Pointer, touch and key input of one frame.
//
// The window (or the scripted input of a headless run) queues raw events; the World applies
// them at the input phase of each frame (beginFrame). At most one press or release of the
// primary pointer is applied per frame: a press and a release that arrive in the same frame
// are seen in two consecutive frames, so a tap always shows both a "down" and an "up" frame.
// Positions are logical screen pixels (480 x 800, origin bottom-left). The primary pointer is
// the mouse, or the first finger on a touch screen; every pointer event is also reported as
// touch 0 (fingerId 0) with its phase. Further fingers on a touch screen are touches of their
// own (fingerId 1, 2, ... as the window numbers them), after touch 0, in the order they came
// down; they do not move the primary pointer. Each finger is Began in the frame it comes down,
// Moved or Stationary while it is held, Ended in the frame it lifts, and gone the frame after.
// Like the pointer, a finger sees at most one down or up per frame; the events after a
// held-back one wait for the next frame with it, so their order is kept.
// Within one frame a pointer may go down and move on, or move and go up: the position where it
// went down (and where it went up) is kept beside the end-of-frame position, so that a quick
// flick is hit-tested where it began, and whether it moved while held within the frame is told.
//
// Capture: while an owner (a full-screen ad) holds the input, every query below reads as a
// quiet frame (no pointer press, hold or release, no touches, no back key, axes 0), so the game
// beneath sees nothing; the UI reads raw() and clicks only buttons under the owner's object.
// A press of the primary pointer that was under way when the capture ended (the press that
// closed the ad, released in that frame, or one still held when the ad went) reaches nothing
// after it either: until it has been released, the pointer, touch 0 and the axes read quiet,
// raw() too, so neither the game nor the UI under the ad sees half a press. The next press is
// seen as usual.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended, Canceled };
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  Phase phase = Phase::Began;
  glm::vec2 pressPosition{0.0f};  // where this finger came down
};

struct InputEvent {
  // Finger* are the further fingers (not the primary pointer), told apart by `finger` (>= 1).
  // Wheel: the mouse wheel turned by `position` notches (y > 0 away from the player, x > 0 to
  // the right); it does not move the pointer.
  // Key: a key of the keyboard went down, named by `key` in lower case ("p", "space", "m"; the
  // back key is Back, not a Key).
  enum class Kind { PointerDown, PointerMove, PointerUp, Back, FingerDown, FingerMove, FingerUp, Wheel, Key };
  Kind kind = Kind::PointerMove;
  glm::vec2 position{0.0f};
  int finger = 0;
  std::string key;
};

// The keys the game can be told of by name (InputEvent::Kind::Key): "a" to "z", "0" to "9",
// "space", and "left", "right" and "tab" (the arrow keys and Tab, for the settings' sliders).
bool isKeyName(std::string_view name);

class Input {
 public:
  // --- queries of the current frame ---
  bool getMouseButtonDown(int button = 0) const { return button == 0 && down_ && !quietPointer(); }
  bool getMouseButton(int button = 0) const { return button == 0 && held_ && !quietPointer(); }
  bool getMouseButtonUp(int button = 0) const { return button == 0 && up_ && !quietPointer(); }
  glm::vec2 mousePosition() const { return position_; }
  // Where the primary pointer last went down (on a press frame: this frame's press, even when
  // the pointer moved on within the frame) and where it last went up.
  glm::vec2 pressPosition() const { return pressPosition_; }
  glm::vec2 releasePosition() const { return releasePosition_; }
  // The pointer moved while held within this frame: after this frame's press, before this
  // frame's release, or in a frame in between. The release's own position does not count.
  bool movedWhileHeld() const { return movedWhileHeld_ && !quietPointer(); }
  int touchCount() const { return static_cast<int>(touches().size()); }
  // Touch by index; an index outside the touches gives a touch in phase Canceled.
  Touch getTouch(int index) const;
  const std::vector<Touch>& touches() const { return captureRoot_ ? noTouches_ : swallowing_ ? fingersOnly_ : touches_; }
  // "Mouse X" and "Mouse Y": the pointer's movement this frame, in pixels times 0.1.
  // Any other axis name reads 0.
  float getAxis(std::string_view name) const;
  // The back key (Escape on desktops, Back on Android) went down this frame.
  bool backPressed() const { return back_ && !captureRoot_; }
  // The keys that went down this frame (Kind::Key), in order, each once.
  const std::vector<std::string>& keysPressed() const { return captureRoot_ ? noKeys_ : keys_; }
  bool keyPressed(std::string_view key) const;
  // The keys of this frame also while captured (for the UI's buttons under the capturing tree).
  const std::vector<std::string>& rawKeysPressed() const { return keys_; }
  // The mouse wheel's turn this frame, in notches (the sum of the frame's wheel events); y > 0
  // is away from the player ("scroll up").
  glm::vec2 mouseScrollDelta() const { return captureRoot_ ? glm::vec2(0.0f) : wheel_; }

  // --- capture ---
  // The primary pointer as it is, also while captured (for the UI's click dispatch).
  struct RawPointer {
    bool down = false, held = false, up = false;
    glm::vec2 position{0.0f};
  };
  RawPointer raw() const {
    if (swallowing_) return {false, false, false, position_};
    return {down_, held_, up_, position_};
  }
  // `root`'s object (and what lies below it) takes all input until release(root); a later
  // capture replaces an earlier one. release() of an owner that does not hold it does nothing.
  void capture(const GameObject* root) { captureRoot_ = root; }
  // A press under way then is hidden until it has been released (see banner).
  void release(const GameObject* root) {
    if (captureRoot_ != root) return;
    captureRoot_ = nullptr;
    if (down_ || held_ || up_) swallowing_ = true;
  }
  const GameObject* captureRoot() const { return captureRoot_; }

  // --- feeding ---
  void queue(const InputEvent& e) {
    if (listener_) listener_(e);
    queue_.push_back(e);
  }
  // Told of every event as it is queued (the run's replay recorder); empty for none.
  void setQueueListener(std::function<void(const InputEvent&)> listener) { listener_ = std::move(listener); }
  // Applies the queued events of this frame (see banner).
  void beginFrame();
  // Clears all state and queued events (used between runs in tests).
  void reset();

 private:
  // What came down or lifted so far this frame: the primary pointer, and the fingers by id.
  // A second press or release of the same one waits for the next frame.
  struct FrameTransitions {
    bool pointer = false;
    std::vector<int> fingers;
  };
  // The steps of beginFrame. The start: last frame's presses, keys and lifted fingers gone.
  void clearLastFrame();
  // Applies one queued event; false when it must wait for the next frame (it stays queued).
  bool apply(const InputEvent& e, FrameTransitions& done);
  bool applyFingerDownOrUp(const InputEvent& e, FrameTransitions& done);
  void applyFingerMove(const InputEvent& e);
  bool applyPointer(const InputEvent& e, FrameTransitions& done);
  // The further finger with this id, or null.
  Touch* finger(int id);
  // The end of beginFrame: the pointer's delta and the touch list from the state reached.
  void finishFrame();
  bool quietPointer() const { return captureRoot_ || swallowing_; }

  std::deque<InputEvent> queue_;
  std::function<void(const InputEvent&)> listener_;
  glm::vec2 position_{0.0f};
  glm::vec2 lastPosition_{0.0f};
  glm::vec2 delta_{0.0f};
  glm::vec2 pressPosition_{0.0f};
  glm::vec2 releasePosition_{0.0f};
  glm::vec2 wheel_{0.0f};
  bool movedWhileHeld_ = false;
  bool down_ = false, held_ = false, up_ = false, back_ = false;
  std::vector<Touch> fingers_;  // the further fingers, in the order they came down
  std::vector<Touch> touches_;  // touch 0 (the primary pointer, when down) and the fingers
  std::vector<Touch> noTouches_;
  std::vector<std::string> keys_, noKeys_;
  std::vector<Touch> fingersOnly_;  // touches_ without touch 0, while a press is swallowed
  const GameObject* captureRoot_ = nullptr;
  bool swallowing_ = false;  // a press under way when the capture ended, until released
};

}  // namespace engine
