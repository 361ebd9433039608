// Position, rotation and scale of a game object in the object hierarchy.
//
// Every game object has exactly one transform (it is part of the object, not a separate
// component). Local values are relative to the parent; world values (position, rotation, lossy
// scale, the matrices) are computed from the parent's on first use and kept until this
// transform or one of its ancestors changes: a change marks the transform and everything below
// it stale, and the next query recomputes only what is stale. A value read from the cache is
// the one the computation through the parent chain gives, bit for bit.
// Rotations are quaternions; Euler angles are in degrees, applied z, then x, then y (roll,
// pitch, yaw), and read back in [0, 360).
#pragma once

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

// Quaternion from Euler angles in degrees (z first, then x, then y).
glm::quat eulerToQuat(const glm::vec3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation.
glm::vec3 quatToEuler(const glm::quat& q);

class Transform {
 public:
  static constexpr const char* kRefKind = "transform";

  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  bool alive() const;

  // Local values (relative to the parent).
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p);
  void setLocalRotation(const glm::quat& q);
  void setLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }

  // World values.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void setPosition(const glm::vec3& p);
  void setRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(const glm::vec3& degrees) { setRotation(eulerToQuat(degrees)); }
  void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  // Unit axes of the object in the world.
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 transformDirection(const glm::vec3& local) const;

  void translate(const glm::vec3& delta, bool worldSpace = false);
  void rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
  // Turns the forward axis towards a world point (up hint: world up).
  void lookAt(const glm::vec3& worldPoint, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Reparents; with `worldPositionStays` the world pose is kept, otherwise the local one.
  // Parenting to itself or to one of its own descendants is refused with a warning.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Child by index; throws IndexOutOfRange for an index outside the children.
  Transform& child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A descendant by path of names ("Panel/Text"), or null.
  Transform* find(std::string_view path) const;
  Transform& root();
  bool isChildOf(const Transform& other) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);

  // Lets caches notice moves: differs from every earlier reading once this transform or an
  // ancestor has changed since (a local value set, a re-parenting), and stays the same while
  // nothing did. Read it before reading the world values it stands for.
  unsigned version() const;

 private:
  friend class GameObject;
  friend class World;
  // The world values of the parent chain, computed on first use after a change.
  struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };
  void detachFromParent();
  // A local value or the parent changed: this transform and everything below it are stale.
  void touch();
  void markStale();
  bool anyCached() const { return poseValid_ || toWorldValid_ || toLocalValid_; }
  const WorldPose& pose() const;
  const glm::mat4& toWorld() const;
  const glm::mat4& toLocal() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  unsigned version_ = 0;
  // Cached world values. Whatever is cached here was computed from cached values of the
  // parent, so a transform with nothing cached has nothing cached below it either.
  mutable WorldPose pose_;
  mutable glm::mat4 toWorld_{1.0f};
  mutable glm::mat4 toLocal_{1.0f};
  mutable bool poseValid_ = false;
  mutable bool toWorldValid_ = false;
  mutable bool toLocalValid_ = false;
};

}  // namespace engine
