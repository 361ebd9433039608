// ParticleSystem (see ParticleSystem.h): emission, ageing and motion of the particles, with a
// random generator of its own. Depends on the engine core, the physics system (for the
// world's gravity) and the debug log.
#include "platform/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

glm::vec4 ParticleSystem::Particle::colorNow(bool fade) const {
  glm::vec4 c = color;
  // The lifetime check keeps a zero lifetime from dividing by zero. With a lifetime of 2 s, a
  // particle aged 0.5 s shows 0.75 of its emitted alpha.
  if (fade && lifetime > 0.0f) c.a *= std::clamp(1.0f - age / lifetime, 0.0f, 1.0f);
  return c;
}

void ParticleSystem::reflect(Reflector& r) {
  field(r, "playOnAwake", playOnAwake);
  field(r, "looping", looping);
  field(r, "duration", duration);
  field(r, "rateOverTime", rateOverTime);
  field(r, "burstCount", burstCount);
  field(r, "startLifetime", startLifetime);
  field(r, "startSpeed", startSpeed);
  field(r, "startSize", startSize);
  field(r, "startColor", startColor);
  field(r, "gravityModifier", gravityModifier);
  field(r, "shape", shape);
  field(r, "angle", angle);
  field(r, "radius", radius);
  field(r, "additive", additive);
  field(r, "fadeOut", fadeOut);
  field(r, "seed", seed);
  field(r, "maxParticles", maxParticles);
}

void ParticleSystem::setSeed(int s) {
  seed = s;
  // Going through uint32_t first keeps a negative seed from being sign-extended: -1 seeds with
  // 4294967295, not with the largest 64-bit value.
  rng_.setSeed(static_cast<uint64_t>(static_cast<uint32_t>(s)));
}

void ParticleSystem::awake() { setSeed(seed); }

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::update() { simulate(world().time().deltaTime()); }

void ParticleSystem::play() {
  // Returning early keeps a repeated play() from restarting the cycle or firing a second burst.
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0.0f;
  emitCredit_ = 0.0f;
  emit(burstCount);
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::emit(int count) {
  // Particles are only ever seen: a run that draws nothing keeps the cycles and makes none.
  if (count <= 0 || !world().framesDrawn()) return;
  const bool cone = shape == "cone";
  if (!cone && shape != "sphere" && !warnedShape_) {
    warnedShape_ = true;
    warn("ParticleSystem on '" + gameObject().name() + "': unknown shape '" + shape + "'; emitting as a sphere");
  }
  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const glm::quat rot = t.rotation();
  const float twoPi = glm::two_pi<float>();
  const float cosMax = std::cos(glm::radians(std::clamp(angle, 0.0f, 180.0f)));
  const size_t cap = static_cast<size_t>(std::max(maxParticles, 0));
  for (int i = 0; i < count && particles_.size() < cap; ++i) {
    glm::vec3 dir, offset;
    if (cone) {
      // Directions uniform over the spherical cap around +Z; start points uniform on a disc.
      const float cz = rng_.range(cosMax, 1.0f);
      const float phi = rng_.range(0.0f, twoPi);
      const float s = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
      dir = {s * std::cos(phi), s * std::sin(phi), cz};
      const float rr = radius * std::sqrt(rng_.value());
      const float psi = rng_.range(0.0f, twoPi);
      offset = {rr * std::cos(psi), rr * std::sin(psi), 0.0f};
    } else {
      const float z = rng_.range(-1.0f, 1.0f);
      const float phi = rng_.range(0.0f, twoPi);
      const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = {s * std::cos(phi), s * std::sin(phi), z};
      offset = dir * (radius * std::cbrt(rng_.value()));
    }
    Particle p;
    p.position = origin + rot * offset;
    p.velocity = rot * dir * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  if (!(dt > 0.0f)) return;
  const glm::vec3 g = physics().gravity() * gravityModifier;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_) return;

  emitCredit_ += std::max(rateOverTime, 0.0f) * dt;
  const int n = static_cast<int>(emitCredit_);
  emitCredit_ -= static_cast<float>(n);
  emit(n);

  const float cycle = std::max(duration, 0.001f);
  cycleTime_ += dt;
  // A frame longer than a cycle starts at most a few new ones (a frame counts 1/3 s at most).
  for (int guard = 0; cycleTime_ >= cycle && guard < 8; ++guard) {
    if (!looping) {
      playing_ = false;
      return;
    }
    cycleTime_ -= cycle;
    emit(burstCount);
  }
  if (cycleTime_ >= cycle) cycleTime_ = 0.0f;
}

}  // namespace engine
