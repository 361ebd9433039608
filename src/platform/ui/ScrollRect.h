// A vertical scrolling list: the pointer drags the rows, a flick carries on and slows down,
// the list comes to rest on a row, and the mouse wheel steps it row by row.
// Depends on the engine core, the input, the layout and the UI system (hit tests, presses).
//
// Contract:
//  - The component's object is the viewport: its rect (it needs a RectTransform) is the window
//    the rows are seen through, and it should hold an Image with raycastTarget (it may be fully
//    transparent) so that a press between rows still lands on the list. `content` is the
//    RectTransform that holds the rows (its active children); its anchoredPosition.y is moved.
//  - Scroll offset 0 is the content as authored (the first row where it was placed). The
//    offset runs from 0 to the point where the last row sits as far above the viewport's
//    bottom as the first row sat below its top; a list that fits has nothing to scroll.
//  - A press that lands on the viewport or below it (the topmost UI element there) may start a
//    drag. It becomes a drag once the pointer has moved `dragThreshold` pixels; from then on the
//    rows follow the pointer, the button the press went down on is not clicked, and past either
//    end the rows follow at half the pointer's speed. A press that never moves that far is an
//    ordinary tap for the buttons of the rows.
//  - On release the list keeps the drag's speed and slows down; it comes to rest on a row
//    (multiples of `snapStep` from offset 0, or the last offset) within the ends, where a flick
//    would have stopped. With snapStep 0 it comes to rest wherever it stops, within the ends.
//  - A press while the list is still moving fast stops it and clicks nothing (catching a
//    flick); the list then rests on the nearest row.
//  - Each notch of the mouse wheel over the list moves it one `snapStep` (or `wheelStep` when
//    that is above 0), "up" towards the first row.
//  - With `fadeEdges`, a row that lies partly outside the viewport is drawn fainter the less of
//    it shows, takes no taps when less than half of it shows, and is not drawn at all once
//    wholly outside (each row gets a CanvasGroup for this; the list owns its alpha and
//    blocksRaycasts). Nothing is clipped: a row that is half out is drawn whole, faded.
//  - Movement uses unscaled time: a paused game does not freeze a menu list.
#pragma once

#include <deque>
#include <optional>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component {
  ENGINE_COMPONENT(ScrollRect)
 public:
  Ref<RectTransform> content;
  float snapStep = 0.0f;        // row pitch in pixels; 0 = rest anywhere
  float wheelStep = 0.0f;       // pixels per wheel notch; 0 = snapStep, or 60 without one
  float dragThreshold = 10.0f;  // pixels the pointer moves before a press becomes a drag
  bool fadeEdges = true;

  void reflect(Reflector& r) override;
  void start() override;
  void update() override;
  void onDisable() override;

  // The current offset (pixels the rows have moved up from where they were authored) and its
  // largest value (0 when the rows fit).
  float offset() const { return offset_; }
  float maxOffset() const { return maxOffset_; }
  float velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  // Whether the list is still moving towards where it will rest.
  bool settling() const { return settling_; }
  // Moves the list to rest at the row nearest `offset` (within the ends), animated.
  void scrollTo(float offset);
  // Where a list at `offset` rests: within the ends, on the nearest row.
  float restingPoint(float offset) const;

 private:
  std::optional<glm::vec4> viewport() const;
  bool pressLandsOnList(glm::vec2 screenPoint) const;
  void measure(const glm::vec4& view);
  void apply();
  void fadeRows(const glm::vec4& view);
  void beginDrag();
  float followed(float offset, float pointerMove) const;
  void trackSpeed();
  void release();

  float offset_ = 0.0f;
  float applied_ = 0.0f;  // the offset currently in content's anchoredPosition
  float maxOffset_ = 0.0f;
  float velocity_ = 0.0f;  // pixels per second, + = the rows move up
  float target_ = 0.0f;
  float smoothing_ = 0.2f;    // seconds, of the settle under way
  float layoutScale_ = 1.0f;  // screen pixels per layout pixel of the content
  float lastY_ = 0.0f;
  float pressY_ = 0.0f;
  bool held_ = false;  // a press that began on the list is held
  bool dragging_ = false;
  bool settling_ = false;
  struct Sample {
    float time, offset;
  };
  std::deque<Sample> samples_;  // of the drag, the last kSpeedWindow seconds
};

}  // namespace engine
