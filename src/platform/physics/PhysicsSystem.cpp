// Binding of colliders and rigid bodies to the physics world (see PhysicsSystem.h).
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {
// Absolute tolerance on each component; used for positions and scales to tell a real move from
// rounding.
bool near(const glm::vec3& a, const glm::vec3& b) {
  return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}
// q and -q are the same rotation, hence the absolute value of the dot product. Expects unit
// quaternions.
bool near(const glm::quat& a, const glm::quat& b) { return std::fabs(std::fabs(glm::dot(a, b)) - 1.0f) < 1e-7f; }
// Whether a body whose transform keeps the synced rotation is still pushed each step: the test
// above fails for some rotations against themselves (the dot product rounds to 1 + 1.2e-7).
// Only bodies with a Rigidbody: setting a static body to the very pose it has changes nothing
// in Bullet (same transforms, same bounds), while for a dynamic body it refreshes its bounds in
// the broadphase after the step's free-flight correction, which contacts depend on.
bool failsAgainstItself(const glm::quat& q, const Rigidbody* rb) { return rb && !near(q, q); }

// Walks a copy of the list that shares ownership, so a handler may add or remove components
// without upsetting the loop. One that died through an earlier handler is skipped.
template <class F>
void forComponents(GameObject& o, F&& f) {
  std::vector<std::shared_ptr<Component>> comps = o.components();
  for (auto& c : comps) {
    if (!c->alive()) continue;
    o.world().guarded(*c, "contact handler", [&] { f(*c); });
  }
}
}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world), backend_(std::make_unique<physics::PhysicsWorld>()) {}
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::setGravity(const glm::vec3& g) { backend_->setGravity(g); }
glm::vec3 PhysicsSystem::gravity() const { return backend_->gravity(); }

physics::BodyId PhysicsSystem::bodyOf(const GameObject& object) const {
  auto it = bodies_.find(&object);
  return it == bodies_.end() ? physics::BodyId{} : it->second.body;
}

// Goes from the body's index to its object and on to the binding, then compares the whole id, so
// an id that merely shares its index with a current body gives null. Contact events rely on this,
// since a handler may have replaced the body in the meantime.
PhysicsSystem::Binding* PhysicsSystem::bindingOf(physics::BodyId id) {
  auto it = byIndex_.find(id.index);
  if (it == byIndex_.end()) return nullptr;
  auto b = bodies_.find(it->second);
  if (b == bodies_.end() || !(b->second.body == id)) return nullptr;
  return &b->second;
}

Collider* PhysicsSystem::colliderOfBody(physics::BodyId id) const {
  return const_cast<PhysicsSystem*>(this)->bindingOf(id) ? const_cast<PhysicsSystem*>(this)->bindingOf(id)->collider : nullptr;
}

void PhysicsSystem::refresh(GameObject& o) {
  Collider* col = colliderInUse(o);
  Rigidbody* rb = nullptr;
  if (auto* r = o.getComponent<Rigidbody>(); r && r->enabledInScene()) rb = r;

  // A body built again keeps its motion; a new one starts with what was set before it existed.
  glm::vec3 velocity{0.0f}, angular{0.0f};
  if (auto it = bodies_.find(&o); it != bodies_.end()) {
    if (it->second.collider == col && it->second.rigidbody == rb && col) {
      // Same parts: update what may have changed.
      updateBody(it->second, *col, rb);
      return;
    }
    if (it->second.rigidbody) {
      velocity = backend_->velocity(it->second.body);
      angular = backend_->angularVelocity(it->second.body);
    }
    destroyBinding(it);
  } else if (rb) {
    velocity = rb->pendingVelocity_;
    angular = rb->pendingAngular_;
  }
  if (!col && !rb) return;
  createBody(o, col, rb, velocity, angular);
}

Collider* PhysicsSystem::colliderInUse(GameObject& o) {
  Collider* col = nullptr;
  int colliders = 0;
  for (Collider* c : o.getComponents<Collider>()) {
    if (!c->enabledInScene()) continue;
    ++colliders;
    if (!col) col = c;
  }
  if (colliders > 1) {
    warn("'" + o.name() + "' has " + std::to_string(colliders) +
         " colliders; only the first is used (put the others on child objects)");
  }
  return col;
}

void PhysicsSystem::updateBody(Binding& b, Collider& col, const Rigidbody* rb) {
  b.syncedScale = b.object->transform().lossyScale();
  backend_->setShape(b.body, col.shape(b.syncedScale));
  backend_->setTrigger(b.body, col.isTrigger);
  if (rb) {
    backend_->setKind(b.body, rb->isKinematic ? physics::BodyKind::Kinematic : physics::BodyKind::Dynamic);
    backend_->setMass(b.body, rb->mass);
    backend_->setDrag(b.body, rb->drag, rb->angularDrag);
    backend_->setUseGravity(b.body, rb->useGravity);
    backend_->setConstraints(b.body, static_cast<uint32_t>(rb->constraints));
  }
}

void PhysicsSystem::destroyBinding(std::unordered_map<const GameObject*, Binding>::iterator it) {
  backend_->destroy(it->second.body);
  byIndex_.erase(it->second.body.index);
  order_.erase(std::remove(order_.begin(), order_.end(), &it->second), order_.end());
  bodies_.erase(it);
}

void PhysicsSystem::createBody(GameObject& o, Collider* col, Rigidbody* rb, glm::vec3 velocity, glm::vec3 angular) {
  physics::BodyDesc d;
  Transform& t = o.transform();
  const unsigned version = t.version();
  glm::vec3 scale = t.lossyScale();
  d.position = t.position();
  d.rotation = t.rotation();
  d.userData = o.id();
  if (col) {
    d.shape = col->shape(scale);
    d.isTrigger = col->isTrigger;
  } else {
    d.shape.type = physics::ShapeType::None;
  }
  if (rb) {
    d.kind = rb->isKinematic ? physics::BodyKind::Kinematic : physics::BodyKind::Dynamic;
    d.mass = rb->mass;
    d.drag = rb->drag;
    d.angularDrag = rb->angularDrag;
    d.useGravity = rb->useGravity;
    d.constraints = static_cast<uint32_t>(rb->constraints);
  } else {
    d.kind = physics::BodyKind::Static;
  }
  Binding b;
  b.object = &o;
  b.collider = col;
  b.rigidbody = rb;
  b.body = backend_->create(d);
  b.syncedPosition = d.position;
  b.syncedRotation = d.rotation;
  b.syncedScale = scale;
  b.syncedVersion = version;
  b.pushEveryStep = failsAgainstItself(b.syncedRotation, b.rigidbody);
  if (rb) {
    backend_->setVelocity(b.body, velocity);
    backend_->setAngularVelocity(b.body, angular);
  }
  byIndex_[b.body.index] = &o;
  auto& stored = bodies_[&o] = b;
  order_.push_back(&stored);
  applyIgnores(stored);
}

void PhysicsSystem::forgetCollider(const Collider& collider) {
  ignored_.erase(std::remove_if(ignored_.begin(), ignored_.end(),
                                [&](const auto& p) { return p.first == &collider || p.second == &collider; }),
                 ignored_.end());
}

// Hands the backend each remembered pair that names this binding's collider, provided the other
// collider is the one its own body uses.
void PhysicsSystem::applyIgnores(Binding& b) {
  if (!b.collider) return;
  for (const auto& [x, y] : ignored_) {
    const Collider* other = x == b.collider ? y : (y == b.collider ? x : nullptr);
    if (!other) continue;
    physics::BodyId o = bodyOf(other->gameObject());
    // The validity test must come first: operator[] would add an empty binding for an object that
    // has no body.
    if (o.valid() && bodies_[&other->gameObject()].collider == other) backend_->ignorePair(b.body, o, true);
  }
}

// The pair has no order: (a, b) and (b, a) are the same entry. It is remembered even while one
// side has no body, and applyIgnores passes it on once that body is created.
void PhysicsSystem::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  auto same = [&](const auto& p) { return (p.first == &a && p.second == &b) || (p.first == &b && p.second == &a); };
  auto it = std::find_if(ignored_.begin(), ignored_.end(), same);
  if (ignore && it != ignored_.end()) return;  // already ignored: nothing to do (called every frame)
  if (ignore) {
    ignored_.emplace_back(&a, &b);
  } else if (it != ignored_.end()) {
    ignored_.erase(it);
  } else {
    return;
  }
  physics::BodyId ia = bodyOf(a.gameObject()), ib = bodyOf(b.gameObject());
  if (ia.valid() && ib.valid()) backend_->ignorePair(ia, ib, ignore);
}

bool PhysicsSystem::isIgnored(const Collider& a, const Collider& b) const {
  return std::any_of(ignored_.begin(), ignored_.end(),
                     [&](const auto& p) { return (p.first == &a && p.second == &b) || (p.first == &b && p.second == &a); });
}

// Carries transform changes made by game code into the backend. The version check makes an unmoved
// object cheap, as its world pose is not computed at all.
void PhysicsSystem::pushTransforms() {
  for (Binding* binding : order_) {
    Binding& b = *binding;
    Transform& t = b.object->transform();
    const unsigned version = t.version();
    if (version == b.syncedVersion) {  // nothing in its chain moved since the last sync
      if (b.pushEveryStep) backend_->setTransform(b.body, b.syncedPosition, b.syncedRotation);
      continue;
    }
    b.syncedVersion = version;
    glm::vec3 p = t.position();
    glm::quat q = t.rotation();
    b.pushEveryStep = false;
    // The comparison is with the last pose pushed, not the last one seen, so slow movement adds up
    // instead of getting lost. At 0.000004 per step along x, the first two steps stay within the
    // tolerance and the third, at 0.000012, is pushed.
    if (!near(p, b.syncedPosition) || !near(q, b.syncedRotation)) {
      backend_->setTransform(b.body, p, q);
      b.syncedPosition = p;
      b.syncedRotation = q;
      b.pushEveryStep = failsAgainstItself(q, b.rigidbody);
    }
    glm::vec3 s = t.lossyScale();
    // Only a collider has a shape to rebuild. As with the pose, the synced scale changes only when
    // a new shape is set.
    if (!near(s, b.syncedScale) && b.collider) {
      backend_->setShape(b.body, b.collider->shape(s));
      b.syncedScale = s;
    }
  }
}

// Copies the simulated pose back for dynamic bodies only; static and kinematic ones are led by
// their transforms, and pulling them would reverse that direction.
void PhysicsSystem::pullTransforms() {
  for (Binding* binding : order_) {
    Binding& b = *binding;
    if (!b.rigidbody || b.rigidbody->isKinematic) continue;
    glm::vec3 p = backend_->position(b.body);
    glm::quat q = backend_->rotation(b.body);
    Transform& t = b.object->transform();
    t.setPosition(p);
    t.setRotation(q);
    // Read after both setters, since they may change the version; an older value would make the
    // next push take the simulation's own move for one by game code.
    b.syncedVersion = t.version();
    // Read back from the transform instead of reusing p and q, so that the next push compares like
    // with like even if the transform rounded what it was given.
    b.syncedPosition = t.position();
    b.syncedRotation = t.rotation();
    b.pushEveryStep = failsAgainstItself(b.syncedRotation, b.rigidbody);
  }
}

void PhysicsSystem::dispatchContacts() {
  // Copy: handlers may create or remove bodies, which changes the backend's list.
  std::vector<physics::ContactEvent> events = backend_->events();
  for (const auto& e : events) {
    // Looked up anew for each event, because a handler of an earlier one may have removed a body.
    // The event is dropped if either body or its collider is gone.
    Binding* ba = bindingOf(e.a);
    Binding* bb = bindingOf(e.b);
    if (!ba || !bb || !ba->collider || !bb->collider) continue;
    // The first side's handlers may destroy either object or rebuild its binding, so from here on
    // the second side relies on weak references and no longer on ba and bb.
    std::weak_ptr<GameObject> wa = ba->object->weak_from_this(), wb = bb->object->weak_from_this();
    std::weak_ptr<Component> ca = ba->collider->weak_from_this(), cb = bb->collider->weak_from_this();
    // Both objects were active when the step found the contact: each hears of it, also when
    // the other's handler, which ran first, has hidden it (a target hidden by the ball's
    // handler still shows its points).
    const bool activeA = ba->object->activeInHierarchy(), activeB = bb->object->activeInHierarchy();
    auto side = [&](const std::weak_ptr<GameObject>& selfW, const std::weak_ptr<GameObject>& otherW,
                    const std::weak_ptr<Component>& otherColW, float sign, bool wasActive) {
      auto self = selfW.lock();
      auto other = otherW.lock();
      auto otherCol = std::static_pointer_cast<Collider>(otherColW.lock());
      if (!self || !other || !otherCol || !self->alive() || !other->alive() || !otherCol->alive()) return;
      if (!wasActive) return;
      if (e.kind == physics::ContactEvent::CollisionEnter) {
        // Holds plain pointers that stay valid during the handlers because the shared pointers
        // locked above live until this call ends. A handler that wants to keep one for later needs
        // its own weak reference.
        Collision c;
        c.collider = otherCol.get();
        c.gameObject = other.get();
        c.transform = &other->transform();
        c.rigidbody = other->getComponent<Rigidbody>();
        c.point = e.point;
        // The event describes the contact as side a sees it; side b gets the opposite sign. A
        // normal of (0, 1, 0) for a becomes (0, -1, 0) for b, and the relative velocity turns with
        // it.
        c.normal = e.normal * sign;
        c.relativeVelocity = e.relativeVelocity * sign;
        forComponents(*self, [&](Component& comp) { comp.onCollisionEnter(c); });
      } else if (e.kind == physics::ContactEvent::TriggerEnter) {
        forComponents(*self, [&](Component& comp) { comp.onTriggerEnter(*otherCol); });
      } else {
        forComponents(*self, [&](Component& comp) { comp.onTriggerExit(*otherCol); });
      }
    };
    side(wa, wb, cb, 1.0f, activeA);
    side(wb, wa, ca, -1.0f, activeB);
  }
}

// The order matters: moves by game code go in before the simulation, and results come out before
// the handlers run, so these see the transforms after the step. What handlers move reaches the
// backend with the next push.
void PhysicsSystem::step(float dt) {
  pushTransforms();
  backend_->step(dt);
  pullTransforms();
  dispatchContacts();
}

// Pushes first, so that the ray meets objects where game code has put them since the last step. If
// the nearest hit has no collider binding the answer is empty; the ray does not look further.
std::optional<RaycastHit> PhysicsSystem::raycast(const Ray& ray, float maxDistance, bool hitTriggers) {
  pushTransforms();
  auto hit = backend_->raycast(ray.origin, ray.direction, maxDistance, hitTriggers);
  if (!hit) return std::nullopt;
  Binding* b = bindingOf(hit->body);
  if (!b || !b->collider) return std::nullopt;
  RaycastHit out;
  out.collider = b->collider;
  out.gameObject = b->object;
  out.transform = &b->object->transform();
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  return out;
}

// Turns the frame's mouse state into calls on the object under the press. That object stays the
// target in pressed_ until the release, so it receives drag and release even when the pointer has
// left it.
void PhysicsSystem::dispatchPointer() {
  Input& in = world_.input();
  auto send = [&](GameObject& o, void (Component::*fn)(), const char* what) {
    std::vector<std::shared_ptr<Component>> comps = o.components();
    for (auto& c : comps) {
      if (!c->isActiveAndEnabled()) continue;
      world_.guarded(*c, what, [&] { ((*c).*fn)(); });
    }
  };
  // The press is hit-tested where it happened, not where the pointer is at the frame's end.
  // A pointer that moved on after the press, or before the release, within one frame has been
  // dragged in that frame too, so a quick flick seen in only a press and a release frame
  // still reports its drag.
  auto drag = [&] {
    auto p = pressed_.lock();
    if (p && p->alive()) send(*p, &Component::onMouseDrag, "onMouseDrag");
  };
  if (in.getMouseButtonDown()) {
    // Cleared before the early returns, so a press that hits nothing does not leave the previous
    // target to receive drags.
    pressed_.reset();
    Camera* cam = world_.mainCamera();
    if (!cam) return;
    auto hit = raycast(cam->screenPointToRay(in.pressPosition()), cam->farClipPlane);
    if (!hit) return;
    // Set before onMouseDown runs, because drag() below reads it in this same frame. Being weak,
    // it simply expires if the handler destroys the object.
    pressed_ = hit->gameObject->weak_from_this();
    send(*hit->gameObject, &Component::onMouseDown, "onMouseDown");
    if (in.movedWhileHeld()) drag();
  } else if (in.getMouseButtonUp()) {
    if (in.movedWhileHeld()) drag();
    auto p = pressed_.lock();
    // Cleared before the handler runs; the locked p keeps the object in memory for the call.
    pressed_.reset();
    if (p && p->alive()) send(*p, &Component::onMouseUp, "onMouseUp");
  } else if (in.getMouseButton()) {
    drag();
  }
}

}  // namespace engine
