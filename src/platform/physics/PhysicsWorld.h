// The rigid-body physics world of the engine, over Bullet 3 (single precision).
//
// It knows nothing about game objects: it holds bodies named by generational ids, steps them
// one fixed step at a time and reports contacts and trigger overlaps of that step. The
// component layer (Rigidbody, colliders) binds to it. Depends on GLM only in this header;
// Bullet stays behind the pimpl (PhysicsWorld.cpp).
//
// Conventions: world axes +X right, +Y up, +Z forward. Metres, seconds,
// kilograms, radians; rotations are glm::quat. One fixed step is one call to step(dt).
//
// Contract:
//  - Every call is made from one thread, between steps (never from inside step()).
//  - Setters take effect for the next step; getters read the state after the last step (or
//    what a setter just wrote).
//  - Ids are generational: a destroyed body's id is stale. alive() is false for it, setters
//    ignore it and getters return zero values (identity for rotations), nothing crashes.
//  - The same sequence of calls gives bit-identical results (no threads, no sleeping bodies,
//    bodies kept in creation order, events sorted).
//  - Free flight under gravity follows the exact parabola (positions use the mean of the
//    velocities before and after the step), so a body launched with the ballistic formulas lands
//    where it was aimed.
//  - Dynamic bodies never sleep.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::physics {

// Names one body of one world. The default id is invalid; a destroyed body's id goes stale.
struct BodyId {
  uint32_t index = 0;       // slot in the world
  uint32_t generation = 0;  // 0 never names a body; bumped each time the slot is reused
  bool valid() const { return generation != 0; }
  bool operator==(const BodyId& o) const { return index == o.index && generation == o.generation; }
  bool operator!=(const BodyId& o) const { return !(*this == o); }
};

enum class BodyKind {
  Static,     // never moves by itself; collides with dynamic bodies
  Kinematic,  // moved only by setTransform; pushes dynamic bodies, does not fall
  Dynamic,    // moved by gravity, forces and contacts
};

enum class ShapeType { Sphere, Box, Capsule, None };

// The collision shape of a body, in the body's frame, already scaled to the world.
struct ShapeDesc {
  ShapeType type = ShapeType::Sphere;
  glm::vec3 center{0};          // local offset of the shape in the body's frame (m)
  float radius = 0.5f;          // sphere and capsule (m)
  glm::vec3 halfExtents{0.5f};  // box (m)
  float height = 2.0f;          // capsule: total height including both caps (m)
  int axis = 1;                 // capsule axis: 0 x, 1 y, 2 z
};

// How addForce/addTorque turn their vector into a velocity change at the next step.
enum ForceMode {
  Force,           // dv = F / m * dt            (N, over one fixed step)
  Impulse,         // dv = F / m                 (N s)
  Acceleration,    // dv = a * dt                (m/s^2, mass ignored)
  VelocityChange,  // dv = v                     (m/s, mass ignored)
};

// Freezes of a dynamic body along world axes (Bullet linear and angular factors).
enum Constraint : uint32_t {
  FreezePosX = 1,
  FreezePosY = 2,
  FreezePosZ = 4,
  FreezeRotX = 8,
  FreezeRotY = 16,
  FreezeRotZ = 32,
  FreezePosition = 7,
  FreezeRotation = 56,
  FreezeAll = 63,
};

// Everything a body is created from; the defaults make a static unit-diameter sphere.
struct BodyDesc {
  BodyKind kind = BodyKind::Static;
  ShapeDesc shape;
  bool isTrigger = false;     // no contact response; reports trigger enter and exit instead
  float mass = 1.0f;          // kg, dynamic bodies only (clamped to at least 1e-4)
  float drag = 0.0f;          // 1/s: v *= max(0, 1 - drag * dt) each step
  float angularDrag = 0.05f;  // 1/s: the same rule on the angular velocity
  bool useGravity = true;     // follows the world's gravity
  uint32_t constraints = 0;   // Constraint bits
  float friction = 0.6f;      // combined with the other body's as the mean of the two
  float restitution = 0.0f;   // combined with the other body's as the mean of the two
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  uint64_t userData = 0;  // handed back in events and ray hits
};

// One contact event of the last step. `a` is the body of the lower slot index.
struct ContactEvent {
  enum Kind { CollisionEnter, TriggerEnter, TriggerExit } kind;
  BodyId a, b;
  glm::vec3 point{0};             // world contact point (zero for TriggerExit)
  glm::vec3 normal{0};            // unit, from b towards a (zero for TriggerExit)
  glm::vec3 relativeVelocity{0};  // velocity of a minus velocity of b as they met (m/s)
  uint64_t userDataA = 0, userDataB = 0;
};

struct RayHit {
  BodyId body;
  glm::vec3 point{0}, normal{0};  // world point and unit surface normal
  float distance = 0;             // from the ray origin (m)
  uint64_t userData = 0;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Bodies are kept in creation order; a destroyed body's slot is reused with a new generation.
  BodyId create(const BodyDesc& desc);
  // Removes the body now. Pairs it was part of end without events (no TriggerExit).
  void destroy(BodyId id);
  bool alive(BodyId id) const;

  // Replaces the shape (e.g. when the object's scale changed); the mass stays, inertia follows.
  void setShape(BodyId id, const ShapeDesc& shape);
  // Teleports a static or dynamic body. A kinematic body is moved there by the next step, which
  // gives it the velocity of that move (so it pushes what is in its way).
  void setTransform(BodyId id, glm::vec3 position, glm::quat rotation);
  glm::vec3 position(BodyId id) const;
  glm::quat rotation(BodyId id) const;
  // Linear (m/s) and angular (rad/s, world axes) velocity. Setting them works on dynamic
  // bodies only; a kinematic body's velocity comes from its moves.
  glm::vec3 velocity(BodyId id) const;
  void setVelocity(BodyId id, glm::vec3 v);
  glm::vec3 angularVelocity(BodyId id) const;
  void setAngularVelocity(BodyId id, glm::vec3 w);

  // Accumulated and applied at the next step as a velocity change (see ForceMode), dynamic
  // bodies only; frozen axes take nothing. Torque is in N m (world axes) for Force, N m s for
  // Impulse, rad/s^2 and rad/s for Acceleration and VelocityChange.
  void addForce(BodyId id, glm::vec3 force, ForceMode mode = Force);
  void addTorque(BodyId id, glm::vec3 torque, ForceMode mode = Force);

  // Switching the kind clears the body's velocities and pending forces.
  void setKind(BodyId id, BodyKind kind);
  BodyKind kind(BodyId id) const;
  void setUseGravity(BodyId id, bool use);
  void setMass(BodyId id, float mass);
  float mass(BodyId id) const;
  void setDrag(BodyId id, float drag, float angularDrag);
  void setConstraints(BodyId id, uint32_t constraints);
  uint32_t constraints(BodyId id) const;
  // Making a body a trigger (or solid again) ends its current pairs without events.
  void setTrigger(BodyId id, bool trigger);
  // A disabled body leaves the world (no contacts, no ray hits, not stepped, pending forces
  // dropped) but keeps its state. Disabling ends its pairs without events (no TriggerExit);
  // enabling it again inside a trigger reports a new TriggerEnter.
  void setEnabled(BodyId id, bool enabled);
  bool enabled(BodyId id) const;
  void setMaterial(BodyId id, float friction, float restitution);
  uint64_t userData(BodyId id) const;

  // Default (0, -9.81, 0); every body with useGravity follows it.
  void setGravity(glm::vec3 g);
  glm::vec3 gravity() const;

  // The two bodies neither collide nor report anything to each other, also when they were
  // already touching (that pair ends without an event). Un-ignoring a pair that overlaps
  // reports a new enter at the next step.
  void ignorePair(BodyId a, BodyId b, bool ignore = true);

  // Closest hit along dir (need not be unit) within maxDistance, or nothing. Disabled bodies
  // and shapeless bodies are never hit; triggers only when hitTriggers.
  std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, bool hitTriggers = true) const;

  // One fixed step of dt seconds: pending forces and drag, the Bullet step, then the events.
  // Events follow the positions at the start of the step, as Bullet's narrow phase sees them.
  void step(float dt);

  // Events of the last step, sorted by (a.index, b.index, kind). Rules:
  //  - CollisionEnter: once when two solid bodies (at least one dynamic) start touching; no
  //    repeat while they keep touching; after they separate, a new touch is a new enter.
  //  - TriggerEnter / TriggerExit: when a pair with at least one trigger, at least one side
  //    dynamic or kinematic, starts / stops overlapping.
  // Triggers are sampled at step positions: a body can skip a trigger thinner than its travel
  // in one step. Solid bodies use continuous collision and do not tunnel.
  const std::vector<ContactEvent>& events() const;

  size_t bodyCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
