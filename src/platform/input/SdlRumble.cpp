// SDL's haptic rumble (see SdlRumble.h). The haptic subsystem is started only here, when a
// window opens, and closed with the last rumble opened.
#include "platform/input/SdlRumble.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace engine {

namespace {

class SdlRumble final : public Haptics {
 public:
  explicit SdlRumble(SDL_Haptic* device) : device_(device) {}
  ~SdlRumble() override {
    SDL_HapticClose(device_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  SdlRumble(const SdlRumble&) = delete;
  SdlRumble& operator=(const SdlRumble&) = delete;

  bool available() const override { return true; }
  void pulse(float strength, int milliseconds) override {
    const float s = std::isnan(strength) ? 0.0f : std::clamp(strength, 0.0f, 1.0f);
    if (s <= 0.0f || milliseconds <= 0) return;
    if (SDL_HapticRumblePlay(device_, s, static_cast<Uint32>(milliseconds)) != 0 && !warned_) {
      warned_ = true;
      warn(concat("haptics: the rumble failed (", SDL_GetError(), ")"));
    }
  }

 private:
  SDL_Haptic* device_;
  bool warned_ = false;
};

}  // namespace

std::unique_ptr<Haptics> openDeviceHaptics() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* device = SDL_HapticOpen(i);
    if (!device) continue;
    if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
      return std::make_unique<SdlRumble>(device);
    }
    SDL_HapticClose(device);
  }
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return nullptr;
}

}  // namespace engine
