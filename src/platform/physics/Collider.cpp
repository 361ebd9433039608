// Collider components (see Collider.h).
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {
// Largest component by magnitude: (1, -3, 2) gives 3.
float maxAbs(const glm::vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

void Collider::reflect(Reflector& r) {
  field(r, "isTrigger", isTrigger);
  field(r, "center", center);
}

// Enabling and disabling make the same call, because refresh looks up afresh which collider is
// enabled and then updates, rebuilds or removes the body.
void Collider::onEnable() { physics().refresh(gameObject()); }
void Collider::onDisable() { physics().refresh(gameObject()); }
// The ignore list holds plain pointers to colliders; the pairs naming this one must go before it
// does.
void Collider::onDestroy() { physics().forgetCollider(*this); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject().getComponent<Rigidbody>(); }

void Collider::setTrigger(bool trigger) {
  if (isTrigger == trigger) return;
  isTrigger = trigger;
  // A disabled collider just keeps the flag; the refresh made when it is enabled reads it.
  if (enabledInScene()) physics().refresh(gameObject());
}

void SphereCollider::reflect(Reflector& r) {
  Collider::reflect(r);
  field(r, "radius", radius);
}

physics::ShapeDesc SphereCollider::shape(const glm::vec3& scale) const {
  physics::ShapeDesc s;
  s.type = physics::ShapeType::Sphere;
  s.center = center * scale;
  // A sphere cannot be stretched, so the largest scale counts: radius 0.5 at scale (1, 2, 3) gives
  // 1.5.
  s.radius = std::max(1e-4f, radius * maxAbs(scale));
  return s;
}

void BoxCollider::reflect(Reflector& r) {
  Collider::reflect(r);
  field(r, "size", size);
}

physics::ShapeDesc BoxCollider::shape(const glm::vec3& scale) const {
  physics::ShapeDesc s;
  s.type = physics::ShapeType::Box;
  s.center = center * scale;
  // The absolute value allows for mirrored scales, and the floor keeps a flat box from having no
  // thickness: size (1, 2, 0) at scale 1 gives (0.5, 1, 0.0001).
  s.halfExtents = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(1e-4f));
  return s;
}

void CapsuleCollider::reflect(Reflector& r) {
  Collider::reflect(r);
  field(r, "radius", radius);
  field(r, "height", height);
  field(r, "direction", direction);
}

physics::ShapeDesc CapsuleCollider::shape(const glm::vec3& scale) const {
  physics::ShapeDesc s;
  s.type = physics::ShapeType::Capsule;
  s.center = center * scale;
  // Clamped because the axis also indexes the scale vector below.
  int axis = std::clamp(direction, 0, 2);
  s.axis = axis;
  glm::vec3 a = glm::abs(scale);
  float along = a[axis];
  float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
  s.radius = std::max(1e-4f, radius * across);
  // The height includes both caps, so it cannot be less than twice the radius. With radius 0.5,
  // height 2, direction 1 and scale (1, 2, 3), the radius becomes 1.5 and the height max(3, 4) =
  // 4.
  s.height = std::max(2.0f * s.radius, height * along);
  return s;
}

}  // namespace engine
