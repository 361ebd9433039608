// The test double of the device's vibration: records every pulse asked of it, and says it has a
// motor or not as the test sets it up.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/input/Haptics.h"

namespace testing_support {

class RecordingHaptics final : public engine::Haptics {
 public:
  struct Pulse {
    float strength;
    int milliseconds;
  };
  // `pulses` outlives the double (the World owns the double).
  RecordingHaptics(std::vector<Pulse>& pulses, bool hasMotor) : pulses_(pulses), hasMotor_(hasMotor) {}
  bool available() const override { return hasMotor_; }
  void pulse(float strength, int milliseconds) override { pulses_.push_back({strength, milliseconds}); }

 private:
  std::vector<Pulse>& pulses_;
  bool hasMotor_;
};

// Puts a recording double in place on `world`; its pulses go to `pulses`.
inline void recordHaptics(engine::World& world, std::vector<RecordingHaptics::Pulse>& pulses, bool hasMotor = true) {
  engine::setHaptics(world, std::make_unique<RecordingHaptics>(pulses, hasMotor));
}

}  // namespace testing_support
