// Rigid body component (see Rigidbody.h).
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

// Keeps the authored values of a body and passes each change on to the physics world. Setters
// store the value here first and then forward it when bodyOf gives a valid id, so values set
// before a body exists are not lost. Velocities are read from the body when there is one and from
// the pending fields otherwise. Forces and torques have no such store: asked for without a body,
// they are dropped.
void Rigidbody::reflect(Reflector& r) {
  field(r, "mass", mass);
  field(r, "drag", drag);
  field(r, "angularDrag", angularDrag);
  field(r, "useGravity", useGravity);
  field(r, "isKinematic", isKinematic);
  field(r, "constraints", constraints);
}

void Rigidbody::onEnable() { physics().refresh(gameObject()); }
void Rigidbody::onDisable() { physics().refresh(gameObject()); }

#define WITH_BODY(expr)                       \
  do {                                        \
    auto id = physics().bodyOf(gameObject()); \
    if (id.valid()) {                         \
      auto& w = physics().backend();          \
      (void)w;                                \
      expr;                                   \
    }                                         \
  } while (0)

glm::vec3 Rigidbody::velocity() const {
  auto id = physics().bodyOf(gameObject());
  return id.valid() ? physics().backend().velocity(id) : pendingVelocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
  pendingVelocity_ = v;
  WITH_BODY(w.setVelocity(id, v));
}

glm::vec3 Rigidbody::angularVelocity() const {
  auto id = physics().bodyOf(gameObject());
  return id.valid() ? physics().backend().angularVelocity(id) : pendingAngular_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w0) {
  pendingAngular_ = w0;
  WITH_BODY(w.setAngularVelocity(id, w0));
}

void Rigidbody::addForce(const glm::vec3& f, ForceMode mode) { WITH_BODY(w.addForce(id, f, mode)); }
void Rigidbody::addTorque(const glm::vec3& t, ForceMode mode) { WITH_BODY(w.addTorque(id, t, mode)); }

void Rigidbody::setUseGravity(bool on) {
  useGravity = on;
  WITH_BODY(w.setUseGravity(id, on));
}

void Rigidbody::setKinematic(bool on) {
  isKinematic = on;
  // The world clears velocities and pending forces on a switch of kind, so set a velocity after
  // this call, not before.
  WITH_BODY(w.setKind(id, on ? physics::BodyKind::Kinematic : physics::BodyKind::Dynamic));
}

void Rigidbody::setConstraints(int bits) {
  constraints = bits;
  WITH_BODY(w.setConstraints(id, static_cast<uint32_t>(bits)));
}

void Rigidbody::setMass(float kg) {
  mass = kg;
  WITH_BODY(w.setMass(id, kg));
}

void Rigidbody::setDrag(float linear) {
  drag = linear;
  // The world takes both drags in one call, so the stored angular one is passed along unchanged.
  WITH_BODY(w.setDrag(id, linear, angularDrag));
}

glm::vec3 Rigidbody::position() const {
  auto id = physics().bodyOf(gameObject());
  return id.valid() ? physics().backend().position(id) : transform().position();
}

// Moves the object, not the body: position() can still give the old place until the transform is
// handed over before the next step.
void Rigidbody::movePosition(const glm::vec3& p) { transform().setPosition(p); }

// Only zeroes the velocities. The body stays simulated, so gravity and forces already queued move
// it again at the next step.
void Rigidbody::sleep() {
  setVelocity(glm::vec3(0.0f));
  setAngularVelocity(glm::vec3(0.0f));
}

#undef WITH_BODY

}  // namespace engine
