// A horizontal slider: a track the player drags or taps along, or moves with the arrow keys
// once it has the focus. Its value runs from 0 (left) to 1 (right).
// Depends on the engine core, the input, the layout and the UI system (hit tests).
//
// Contract:
//  - The component's object is the track: it needs a RectTransform, and an Image with
//    raycastTarget so that presses land on it. `fill` (a RectTransform filling the track from its
//    left) is given anchorMax.x = value; `handle` (a RectTransform anchored on the track) is
//    given anchorMin.x = anchorMax.x = value, so both follow the value.
//  - A press that lands on the track or below it (the topmost UI element there) takes the value
//    under the pointer at once, and the value follows the pointer's x until the release, also
//    beyond the ends (clamped). The press gives the slider the focus.
//  - Keys, while it has the focus: "left" and "right" move it by `step`; "tab" passes the focus
//    to the next slider shown (in creation order, round to the first). Only one slider of a
//    World has the focus; `focusMark`, when set, is shown while it does. A slider not shown
//    takes no keys.
//  - onValueChanged runs whenever the value's percent (round(value x 100)) changes, during a
//    drag too, with that percent as its int argument; onCommit runs once the player has let go
//    (the release of a press, each key step) with the percent, for what is to be kept. Both are
//    lists of ClickCall as a Button's onClick, and their store writes are saved in one commit.
//  - setValue(v) moves it from code (clamped to 0..1) and runs nothing.
//  - Unscaled: a paused game's settings still slide.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiComponents.h"

namespace engine {

class RectTransform;

class Slider : public Component {
  ENGINE_COMPONENT(Slider)
 public:
  float value = 1.0f;  // 0..1
  float step = 0.1f;   // a key's step
  Ref<RectTransform> fill;
  Ref<RectTransform> handle;
  Ref<GameObject> focusMark;
  std::vector<ClickCall> onValueChanged;
  std::vector<ClickCall> onCommit;

  void reflect(Reflector& r) override;
  void start() override;
  void update() override;
  void onDisable() override;

  void setValue(float v);
  int percent() const;
  bool focused() const;
  bool dragging() const { return held_; }
  // Gives this slider the focus (and takes it from any other).
  void focus();

 private:
  bool pressLandsOnTrack(glm::vec2 screenPoint) const;
  void follow(float screenX);
  void moveTo(float v);  // sets the value and runs onValueChanged when its percent changed
  void run(const std::vector<ClickCall>& calls, const char* what);
  void show();

  bool held_ = false;
  int lastPercent_ = -1;
};

}  // namespace engine
