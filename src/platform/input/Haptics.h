// Vibration: the device's rumble, behind an interface so that the game asks for a pulse without
// knowing whether there is a motor. Each World has one; it is a no-op (NoHaptics, not
// available) until the runner puts the device's in place (a windowed run, openDeviceHaptics in
// SdlRumble.h), so headless runs and tests never vibrate anything. Tests put a recording double
// in place with setHaptics. Depends on the engine core (the World's end-of-frame hook owns it).
//
// Contract: main thread only. pulse() on a Haptics that is not available does nothing; callers
// should ask available() first and not ask for a pulse at all when there is nothing to drive.
#pragma once

#include <memory>

namespace engine {

class World;

class Haptics {
 public:
  virtual ~Haptics() = default;
  // Whether a motor is there to drive.
  virtual bool available() const = 0;
  // One rumble of `strength` (0..1) for `milliseconds`; a new pulse replaces one still running.
  virtual void pulse(float strength, int milliseconds) = 0;
};

// No motor: not available, every pulse ignored.
class NoHaptics final : public Haptics {
 public:
  bool available() const override { return false; }
  void pulse(float, int) override {}
};

// The World's haptics (a NoHaptics until one is set); it lives as long as the World.
Haptics& hapticsOf(World& world);
// Puts `haptics` in place for the World (null puts a NoHaptics back).
void setHaptics(World& world, std::unique_ptr<Haptics> haptics);

}  // namespace engine
