// Private helpers of the physics world: GLM <-> Bullet conversions and the Bullet collision
// shape built for a ShapeDesc. Depends on Bullet and GLM; included by PhysicsWorld.cpp, and by the
// physics benchmark that builds a level's bodies in Bullet alone.
#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/PhysicsWorld.h"

namespace engine::physics::bullet {

inline btVector3 toBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// The shape handed to Bullet and what it owns. With a non-zero centre the primitive sits in
// a one-child compound; `root` is what the body uses.
struct BuiltShape {
  std::unique_ptr<btCollisionShape> child;  // the primitive when wrapped, else empty
  std::unique_ptr<btCollisionShape> root;
  // Radius of the sphere swept for continuous collision around the body's origin (0: none).
  float ccdRadius = 0.0f;
};

// Builds the shape. Sizes that are not finite or below 1 mm are raised to 1 mm with a warning.
BuiltShape buildShape(const ShapeDesc& desc);

}  // namespace engine::physics::bullet
