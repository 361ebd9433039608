// The World's physics: binds colliders and rigid bodies to the physics world, steps it,
// keeps transforms and bodies in step, and calls the contact and pointer handlers.
//
// Each fixed step: transforms that game code moved are pushed to their bodies (a body whose
// transform and ancestors did not change since it was last synced is not even looked at), the world
// steps, dynamic bodies write their pose back to their transforms, then collision-enter and
// trigger enter/exit handlers run on every component of both objects (disabled components
// included), in the order the contacts were found. Ray casts see the transforms as they are
// at the moment of the cast.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/camera/CameraMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class World;
class GameObject;
class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsSystem {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem();

  physics::PhysicsWorld& backend() { return *backend_; }

  void setGravity(const glm::vec3& g);
  glm::vec3 gravity() const;

  // Contacts between the two colliders are ignored (or no longer) from now on.
  void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool isIgnored(const Collider& a, const Collider& b) const;

  // The closest collider along the ray within maxDistance (triggers included unless asked).
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 1e6f, bool hitTriggers = true);

  // Called by the World.
  void step(float dt);
  void dispatchPointer();

  // Called by colliders and rigid bodies when they are enabled, disabled or changed.
  void refresh(GameObject& object);
  void forgetCollider(const Collider& collider);
  physics::BodyId bodyOf(const GameObject& object) const;
  Collider* colliderOfBody(physics::BodyId id) const;
  size_t bodyCount() const { return bodies_.size(); }

 private:
  struct Binding {
    GameObject* object = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    physics::BodyId body;
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 syncedScale{1.0f};
    unsigned syncedVersion = 0;  // the transform's version when the pose above was read
    // The synced rotation does not pass the closeness test against itself (a rounding
    // quirk of some rotations, e.g. a quarter turn): such a body is moved to its own pose on
    // every step, as it always has been (contacts depend on it).
    bool pushEveryStep = false;
  };
  void pushTransforms();
  void pullTransforms();
  void dispatchContacts();
  Binding* bindingOf(physics::BodyId id);
  void applyIgnores(Binding& b);
  // The steps of refresh. The collider in use is the first enabled one (a warning when there
  // are more); a body whose parts are the same is updated in place, any other built afresh.
  Collider* colliderInUse(GameObject& object);
  void updateBody(Binding& b, Collider& collider, const Rigidbody* rigidbody);
  void destroyBinding(std::unordered_map<const GameObject*, Binding>::iterator it);
  void createBody(GameObject& object, Collider* collider, Rigidbody* rigidbody, glm::vec3 velocity, glm::vec3 angular);

  World& world_;
  std::unique_ptr<physics::PhysicsWorld> backend_;
  std::unordered_map<const GameObject*, Binding> bodies_;
  std::unordered_map<uint32_t, const GameObject*> byIndex_;  // body slot -> object
  std::vector<Binding*> order_;                              // creation order, deterministic (the map's nodes do not move)
  std::vector<std::pair<const Collider*, const Collider*>> ignored_;
  std::weak_ptr<GameObject> pressed_;
};

}  // namespace engine
