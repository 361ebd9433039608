// The game's vibration: a short pulse of the device's motor on a kick, a goal and a save, when
// the player's vibration setting is on (Settings.h) and the device has a motor
// (engine::hapticsOf). Nothing at all is asked of the device otherwise. Depends on the engine's
// haptics and the settings.
#pragma once

namespace engine {
class World;
}

namespace game {

enum class Buzz {
  Kick,  // the foot strikes the ball: short and light
  Goal,  // the player scores: longer and strong
  Save,  // the keeper stops the player's shot: a firm knock
};

// The strength (0..1) and length (ms) of each pulse.
struct BuzzShape {
  float strength;
  int milliseconds;
};
BuzzShape shapeOf(Buzz buzz);

// Pulses the World's haptics with `buzz` when vibration is on and a motor is there.
void vibrate(engine::World& world, Buzz buzz);

}  // namespace game
