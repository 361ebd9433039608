// A rigid body: makes its object move by gravity, forces and contacts.
//
// Needs a collider on the same object for contacts (without one it moves as a point mass).
// Forces asked for between steps are applied at the next fixed step: Force acts over one fixed
// step (dv = F/m * dt), Impulse at once (dv = F/m), Acceleration ignores the mass (dv = a*dt),
// VelocityChange sets dv directly. Setting the transform of a body's object moves the body
// (a teleport) before the next step. Constraints freeze movement per axis.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

using physics::ForceMode;

class Rigidbody : public Component {
  ENGINE_COMPONENT(Rigidbody)
 public:
  // Authored values (also readable at run time).
  float mass = 1.0f;          // kg
  float drag = 0.0f;          // 1/s
  float angularDrag = 0.05f;  // 1/s
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = 0;  // physics::Constraint bits

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(const glm::vec3& w);
  void addForce(const glm::vec3& f, ForceMode mode = physics::Force);
  void addTorque(const glm::vec3& t, ForceMode mode = physics::Force);
  void setUseGravity(bool on);
  void setKinematic(bool on);
  void setConstraints(int bits);
  void setMass(float kg);
  void setDrag(float linear);
  // The body's position in the physics world (the object's after a step).
  glm::vec3 position() const;
  void movePosition(const glm::vec3& p);
  // Stops all motion.
  void sleep();

 private:
  friend class PhysicsSystem;
  // Motion set before the body exists (e.g. in awake) is applied when it is made.
  glm::vec3 pendingVelocity_{0.0f};
  glm::vec3 pendingAngular_{0.0f};
};

}  // namespace engine
