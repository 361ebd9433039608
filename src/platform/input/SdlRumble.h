// The device's own vibration through SDL's haptics (SDL_INIT_HAPTIC): the first haptic device
// that can rumble (a phone's motor on Android, a rumble pad on a desktop). Depends on SDL2, in
// the .cpp only.
#pragma once

#include <memory>

#include "platform/input/Haptics.h"

namespace engine {

// The rumble of the first haptic device that has one, opened now; null when SDL's haptics
// cannot start or no device can rumble (most desktops), so that the World keeps its NoHaptics.
std::unique_ptr<Haptics> openDeviceHaptics();

}  // namespace engine
