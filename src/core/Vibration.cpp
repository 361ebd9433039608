// The game's vibration pulses (see Vibration.h).
#include "core/Vibration.h"

#include "core/Settings.h"
#include "platform/core/World.h"
#include "platform/input/Haptics.h"

namespace game {

BuzzShape shapeOf(Buzz buzz) {
  switch (buzz) {
    case Buzz::Kick: return {0.35f, 40};
    case Buzz::Goal: return {0.8f, 220};
    case Buzz::Save: return {0.6f, 120};
  }
  return {0.0f, 0};
}

void vibrate(engine::World& world, Buzz buzz) {
  if (!Settings(world.prefs()).vibration()) return;
  engine::Haptics& haptics = engine::hapticsOf(world);
  if (!haptics.available()) return;
  const BuzzShape shape = shapeOf(buzz);
  haptics.pulse(shape.strength, shape.milliseconds);
}

}  // namespace game
