// Clocks of the World.
//
// Game time advances by the frame time multiplied by the time scale; unscaled time by the
// frame time alone. Inside a fixed step `deltaTime()` is the fixed step. Waits of routines
// count game time, so nothing waits out while the time scale is 0, and no fixed step runs then.
#pragma once

namespace engine {

class Time {
 public:
  // Seconds of the last frame, scaled (the fixed step inside a fixed update).
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : static_cast<float>(delta_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  // Game time since the scene runtime started, in seconds.
  float time() const { return static_cast<float>(time_); }
  double timePrecise() const { return time_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  double unscaledTimePrecise() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  // A negative scale is treated as 0.
  void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0.0001f ? s : 0.0001f; }
  // Longest frame counted, in seconds; longer frames are cut to it (0.333 s by default).
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void setMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }
  int frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class World;
  double delta_ = 0.0;
  double unscaledDelta_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  int frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
