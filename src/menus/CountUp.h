// A number that counts up when it comes on screen (a reward bag's prize).
//
// Contract: when the component is enabled (its object shown), the Text on the same object is
// read as a prefix, a whole number and a suffix ("+25" is "+", 25, ""); it then shows the
// number counting from 0 up to its value over `seconds` of unscaled time (the menus' windows
// run with the game stopped), ending on the text it was. A text without a number is left as it
// is. Information only: it stores nothing.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

class CountUp : public engine::Component {
  ENGINE_COMPONENT(CountUp)
 public:
  float seconds = 0.6f;

  void reflect(engine::Reflector& r) override;
  void onEnable() override;
  void update() override;

  // The text `value` shows `t` seconds into a count of `seconds` (whole numbers, rounded down,
  // the full text from `seconds` on); `value` unchanged when it holds no number.
  static std::string at(const std::string& value, float t, float seconds);

 private:
  std::string target_;
  float startedAt_ = 0.0f;
  bool counting_ = false;
};

}  // namespace game
