// Colliders: the shapes of game objects in the physics world.
//
// A collider on an object with a Rigidbody is that body's shape (dynamic or kinematic); a
// collider without a Rigidbody on its object is static: it stays where its transform is and
// follows the transform when game code moves it. Only the first enabled collider of an object
// is used as the body's shape; further colliders on the same object are ignored with a warning
// (put them on child objects). Sizes are in the object's local units and scale with it.
// Triggers take no contact response and report trigger enter and exit instead of collisions.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  static constexpr std::string_view kTypeName = "Collider";

  bool isTrigger = false;
  glm::vec3 center{0.0f};  // local offset of the shape

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Shape in world units for the given lossy scale of the object.
  virtual physics::ShapeDesc shape(const glm::vec3& scale) const = 0;
  // The Rigidbody on this object, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  void setTrigger(bool trigger);

 private:
  friend class PhysicsSystem;
};

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;
  void reflect(Reflector& r) override;
  physics::ShapeDesc shape(const glm::vec3& scale) const override;
};

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  glm::vec3 size{1.0f};
  void reflect(Reflector& r) override;
  physics::ShapeDesc shape(const glm::vec3& scale) const override;
};

class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 x, 1 y, 2 z
  void reflect(Reflector& r) override;
  physics::ShapeDesc shape(const glm::vec3& scale) const override;
};

// What a collision handler is told: the other object, and the first contact point.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // its object
  Transform* transform = nullptr;    // its transform
  Rigidbody* rigidbody = nullptr;    // its rigidbody, if any
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};            // pointing towards the receiver
  glm::vec3 relativeVelocity{0.0f};  // of the receiver minus the other's
};

}  // namespace engine
