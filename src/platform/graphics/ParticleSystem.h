// ParticleSystem: small effects (sparkles, bursts, the magic ball's glow) simulated on the CPU.
// Depends on the engine core and the engine's Random class (an instance of its own).
//
// Contract:
//  - Simulated once a frame in update() by game time (nothing moves or ages while the time
//    scale is 0), in world space: particles leave the object's position and then keep their
//    own motion, whatever the object does.
//  - Random draws come from the system's OWN generator, seeded from `seed` when the component
//    awakes (and by setSeed): a playing system never changes the World's random sequence, and
//    two systems with the same seed and the same history make the same particles. Copies made
//    with World::instantiate carry the same seed.
//  - play() starts emitting: `burstCount` particles at once, then `rateOverTime` per second.
//    Each cycle lasts `duration` seconds; a looping system starts a new cycle (with a new
//    burst) after each, a non-looping one stops emitting after one. play() on a playing system
//    does nothing; on a stopped one it starts a new first cycle (live particles stay).
//  - stop() ends the emission only: live particles fly on and die at the end of their
//    lifetime. isPlaying() is true while the system emits; isStopped() is its opposite — true
//    from stop() (or the end of a non-looping cycle) on, even while particles still fade, and
//    before the first play(). isAlive() tells whether anything is still to be seen.
//  - clear() removes every live particle at once (emission state unchanged).
//  - With playOnAwake the system plays each time it becomes enabled on an active object;
//    becoming disabled stops it and removes its particles.
//  - Shapes: "sphere" emits in every direction from points within `radius` of the object;
//    "cone" emits along the object's forward axis (+Z) within `angle` degrees of it, from a disc
//    of `radius` across that axis. Another name is warned about once and treated as "sphere".
//  - A particle's alpha falls linearly from startColor.a to 0 over its life when `fadeOut`.
//  - In a run that will draw no more frames (World::framesDrawn) no particle is made: play(),
//    stop(), the cycles, isStopped() and isPlaying() go on as above.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Random.h"

namespace engine {

class ParticleSystem : public Component {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  bool onlyDrawn() const override { return true; }
  struct Particle {
    glm::vec3 position{0.0f};  // world space, metres
    glm::vec3 velocity{0.0f};  // metres per second
    float age = 0.0f;          // seconds lived
    float lifetime = 1.0f;     // seconds
    float size = 0.1f;         // diameter, metres
    glm::vec4 color{1.0f};     // as emitted (see colorNow)
    glm::vec4 colorNow(bool fadeOut) const;
  };

  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;       // seconds per cycle
  float rateOverTime = 10.0f;  // particles per second while emitting
  int burstCount = 0;          // particles at the start of each cycle
  float startLifetime = 1.0f;  // seconds
  float startSpeed = 5.0f;     // metres per second
  float startSize = 0.1f;      // metres
  glm::vec4 startColor{1.0f};
  float gravityModifier = 0.0f;  // times the physics world's gravity
  std::string shape = "cone";    // "sphere" or "cone"
  float angle = 25.0f;           // cone half-angle, degrees
  float radius = 0.0f;           // metres
  bool additive = true;          // glow (added), else alpha blended
  bool fadeOut = true;
  int seed = 1;
  int maxParticles = 1000;  // emission pauses while this many are alive

  void reflect(Reflector& r) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  void clear() { particles_.clear(); }
  // Reseeds the system's own generator.
  void setSeed(int s);

  // Advances the simulation by `dt` seconds (what update() does with the frame's game time).
  void simulate(float dt);

  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

 private:
  void emit(int count);

  Random rng_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0.0f;   // seconds into the current cycle
  float emitCredit_ = 0.0f;  // fractional particles owed by the rate
  bool warnedShape_ = false;
};

}  // namespace engine
