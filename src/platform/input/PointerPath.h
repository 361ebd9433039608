// The pointer as a hand moves it, for rules that look at the pointer once a frame.
//
// A mouse or a finger reports its position some number of times a second (25 for a slow
// touch screen or a scripted driver, 60 to 1000 for mice); the frames come at their own rate.
// When the reports come more slowly than the frames, a rule that asks "did the pointer move
// this frame?" sees frames with no move in the middle of a steady circle. PointerPath spreads
// each reported move over the time the reports have been taking to come (the longest of the
// last few intervals, at most kSlowestReport), so that every frame of a steady movement moves
// and the path between reports is the straight line. Reports once a frame or faster are passed
// through unchanged. A pointer that reports nothing for longer than kSlowestReport stands still.
#pragma once

#include <array>

#include <glm/vec2.hpp>

namespace engine {

class PointerPath {
 public:
  // Seconds between two reports beyond which the pointer is taken to have stopped.
  static constexpr float kSlowestReport = 0.1f;

  // The pointer went down at `at` at time `now`: the path starts there.
  void press(float now, glm::vec2 at);
  // The pointer as a hand moved it at time `now`, given where it was last reported. Calls with
  // the same `now` (several readers in one frame) give the same point and advance nothing.
  glm::vec2 at(float now, glm::vec2 reported);

 private:
  glm::vec2 from_{0.0f}, to_{0.0f}, shown_{0.0f};
  float progress_ = 1.0f;  // along from_ -> to_, 0 to 1
  float span_ = 0.0f;      // seconds a reported move is spread over
  float lastNow_ = 0.0f, lastReport_ = 0.0f;
  std::array<float, 3> intervals_{};  // the last intervals between reports, 0 where none
  size_t next_ = 0;
  bool started_ = false;
};

}  // namespace engine
