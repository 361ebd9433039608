// The physics world over Bullet: body slots with generational ids, the mapping of body kinds,
// triggers, freezes and ignored pairs onto Bullet, the fixed step (forces, drag, Bullet's
// step, exact free flight under gravity) and the contact and trigger events read from
// Bullet's contact manifolds. Depends on Bullet (btDiscreteDynamicsWorld), GLM and the log.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/log/Log.h"
#include "platform/physics/BulletShapes.h"

namespace engine::physics {

using bullet::toBt;
using bullet::toGlm;

namespace {

// Broadphase groups, used by ray casts to pick what they may hit. Shapeless bodies have none.
constexpr int kGroupSolid = 1;
constexpr int kGroupTrigger = 2;

// A new pair counts as touching when a contact point is this close (m) or the solver pushed
// on it; once touching, it stays so while Bullet keeps any contact point for it (Bullet drops
// points past its breaking threshold, 2% of the smaller body's size), so that a contact
// hovering about the surface does not flicker.
constexpr float kTouchDistance = 1e-3f;

constexpr float kMinMass = 1e-4f;

// Friction and restitution of a contact: the mean of the two bodies' values.
btScalar meanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar meanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getRestitution() + b->getRestitution());
}

glm::vec3 axisFactors(uint32_t constraints, uint32_t firstBit) {
  return glm::vec3((constraints & firstBit) ? 0.0f : 1.0f, (constraints & (firstBit << 1)) ? 0.0f : 1.0f,
                   (constraints & (firstBit << 2)) ? 0.0f : 1.0f);
}

// A unit rotation; a zero or broken quaternion reads as no rotation.
btQuaternion unitRotation(glm::quat q) {
  const float len = glm::length(q);
  return std::isfinite(len) && len > 1e-6f ? toBt(q / len) : btQuaternion(0, 0, 0, 1);
}

uint64_t pairKey(uint32_t s0, uint32_t s1) {
  const uint32_t lo = std::min(s0, s1), hi = std::max(s0, s1);
  return (uint64_t(lo) << 32) | hi;
}
uint32_t keyLo(uint64_t key) { return uint32_t(key >> 32); }
uint32_t keyHi(uint64_t key) { return uint32_t(key & 0xffffffffu); }

// Bullet's world, opened up to tell the predictive contacts of continuous collision (points
// where a fast body's swept sphere will meet something) from the ordinary ones.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  bool predictive(const btPersistentManifold* m) const {
    return m_predictiveManifolds.findLinearSearch(const_cast<btPersistentManifold*>(m)) < m_predictiveManifolds.size();
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  struct Body {
    bool used = false;
    uint32_t generation = 0;
    BodyKind kind = BodyKind::Static;
    ShapeDesc shapeDesc;
    bool trigger = false;
    float mass = 1.0f;
    float drag = 0.0f, angularDrag = 0.0f;
    bool useGravity = true;
    uint32_t constraints = 0;
    bool enabled = true;
    bool inWorld = false;
    uint64_t userData = 0;
    bullet::BuiltShape shape;
    std::unique_ptr<btRigidBody> rb;
    std::vector<uint32_t> ignored;  // slots of the bodies this one ignores
    // Pending forces, applied at the next step.
    glm::vec3 force{0}, impulse{0}, accel{0}, velChange{0};
    glm::vec3 torque{0}, torqueImpulse{0}, angAccel{0}, angVelChange{0};
    // Scratch of the current step.
    glm::vec3 stepVelocity{0};
    bool solidContact = false;

    bool dynamic() const { return kind == BodyKind::Dynamic; }
    bool shapeless() const { return shapeDesc.type == ShapeType::None; }
    bool ignores(uint32_t slot) const { return std::find(ignored.begin(), ignored.end(), slot) != ignored.end(); }
    void clearPending() { force = impulse = accel = velChange = torque = torqueImpulse = angAccel = angVelChange = glm::vec3(0); }
  };

  // Bullet's pools of contact manifolds and collision algorithms: 4096 of each by default, whose
  // several megabytes are written through when the world is made. A level has a few dozen bodies
  // and far fewer touching pairs; a pool that runs out takes more from the heap, which changes
  // nothing but where the objects lie.
  static btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }

  // Decides which broadphase pairs Bullet keeps: never shapeless or ignored bodies; solid
  // pairs only with a dynamic side; trigger pairs only with a moving (non-static) side.
  struct PairFilter : btOverlapFilterCallback {
    const Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
      const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
      return impl->pairAllowed(uint32_t(o0->getUserIndex()), uint32_t(o1->getUserIndex()));
    }
  };

  PairFilter filter;  // outlives Bullet's objects, which point to it
  btDefaultCollisionConfiguration config{poolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<Body> bodies;
  std::vector<uint32_t> freeSlots;  // reused last-in first-out
  size_t liveCount = 0;
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  // Pairs touching after the last step, sorted by key, with whether the pair is a trigger pair.
  using Touching = std::vector<std::pair<uint64_t, bool>>;
  Touching touching, nextTouching;
  std::vector<ContactEvent> events;

  Impl() {
    gCalculateCombinedFrictionCallback = &meanFriction;
    gCalculateCombinedRestitutionCallback = &meanRestitution;
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(toBt(gravity));
    // Bullet recomputes the bounds of only its awake bodies each step: the moving ones, which
    // never sleep. A static body sleeps from its creation and has its bounds set when it is
    // added to the world and whenever it is moved (setTransform), so a coin or a wall that
    // stands still costs nothing per step.
    world.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    for (Body& b : bodies)
      if (b.inWorld) world.removeRigidBody(b.rb.get());
  }

  Body* get(BodyId id) {
    if (!id.valid() || id.index >= bodies.size()) return nullptr;
    Body& b = bodies[id.index];
    return (b.used && b.generation == id.generation) ? &b : nullptr;
  }
  const Body* get(BodyId id) const { return const_cast<Impl*>(this)->get(id); }
  BodyId idOf(uint32_t slot) const { return BodyId{slot, bodies[slot].generation}; }

  bool pairAllowed(uint32_t s0, uint32_t s1) const {
    const Body& a = bodies[s0];
    const Body& b = bodies[s1];
    if (a.shapeless() || b.shapeless() || a.ignores(s1)) return false;
    if (!a.trigger && !b.trigger) return a.dynamic() || b.dynamic();
    return a.kind != BodyKind::Static || b.kind != BodyKind::Static;
  }

  int group(const Body& b) const { return b.shapeless() ? 0 : (b.trigger ? kGroupTrigger : kGroupSolid); }

  void addToWorld(uint32_t slot) {
    Body& b = bodies[slot];
    if (b.inWorld || !b.enabled) return;
    world.addRigidBody(b.rb.get(), group(b), btBroadphaseProxy::AllFilter);
    // Bullet puts static bodies to sleep; moving ones must never sleep (kinematic moves are
    // only read from awake bodies, and sleeping would make results depend on history).
    b.rb->forceActivationState(b.kind == BodyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    b.inWorld = true;
  }

  void removeFromWorld(uint32_t slot) {
    Body& b = bodies[slot];
    if (!b.inWorld) return;
    world.removeRigidBody(b.rb.get());
    b.inWorld = false;
  }

  // Drops the tracked pairs of a body without events.
  void forgetPairs(uint32_t slot) {
    std::erase_if(touching, [slot](const auto& p) { return keyLo(p.first) == slot || keyHi(p.first) == slot; });
  }
  void forgetPair(uint64_t key) {
    std::erase_if(touching, [key](const auto& p) { return p.first == key; });
  }
  static bool contains(const Touching& set, uint64_t key) {
    auto it = std::lower_bound(set.begin(), set.end(), key, [](const auto& p, uint64_t k) { return p.first < k; });
    return it != set.end() && it->first == key;
  }

  void applyGravity(Body& b) { b.rb->setGravity(b.dynamic() && b.useGravity ? toBt(gravity) : btVector3(0, 0, 0)); }

  // Writes kind, mass, inertia, freezes, gravity and continuous collision onto the Bullet body.
  // The body must be out of the world when its kind or shape changes.
  void configure(Body& b) {
    btRigidBody& rb = *b.rb;
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb.setCollisionFlags(flags);
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);

    if (b.dynamic()) {
      btVector3 inertia(0, 0, 0);
      if (b.shapeless()) {
        inertia = btVector3(0.1f, 0.1f, 0.1f) * b.mass;  // a solid ball of 0.5 m radius
      } else {
        b.shape.root->calculateLocalInertia(b.mass, inertia);
      }
      rb.setMassProps(b.mass, inertia);
    } else {
      rb.setMassProps(0, btVector3(0, 0, 0));
    }
    rb.setLinearFactor(toBt(b.dynamic() ? axisFactors(b.constraints, FreezePosX) : glm::vec3(0)));
    rb.setAngularFactor(toBt(b.dynamic() ? axisFactors(b.constraints, FreezeRotX) : glm::vec3(0)));
    rb.updateInertiaTensor();
    applyGravity(b);

    // Continuous collision for solid dynamic bodies: past half the swept radius of travel in
    // one step, Bullet sweeps a sphere a little smaller than the body and stops it at the hit.
    const bool ccd = b.dynamic() && !b.trigger && b.shape.ccdRadius > 0.0f;
    rb.setCcdMotionThreshold(ccd ? 0.5f * b.shape.ccdRadius : 0.0f);
    rb.setCcdSweptSphereRadius(ccd ? 0.8f * b.shape.ccdRadius : 0.0f);
  }

  // Re-enters a body into the world so that Bullet rebuilds its pairs through the filter.
  void refresh(uint32_t slot) {
    const bool was = bodies[slot].inWorld;
    removeFromWorld(slot);
    configure(bodies[slot]);
    if (was) addToWorld(slot);
  }

  glm::vec3 metVelocity(const Body& b) const { return b.dynamic() ? b.stepVelocity : toGlm(b.rb->getLinearVelocity()); }

  void applyPending(Body& b, float dt) {
    btRigidBody& rb = *b.rb;
    const glm::vec3 lin = toGlm(rb.getLinearFactor());
    const glm::vec3 ang = toGlm(rb.getAngularFactor());
    const float invMass = 1.0f / b.mass;
    glm::vec3 v = toGlm(rb.getLinearVelocity());
    v += (b.force * dt + b.impulse) * invMass + b.accel * dt + b.velChange;
    v *= lin * std::max(0.0f, 1.0f - b.drag * dt);
    glm::vec3 w = toGlm(rb.getAngularVelocity());
    w += toGlm(rb.getInvInertiaTensorWorld() * toBt(b.torque * dt + b.torqueImpulse)) + b.angAccel * dt + b.angVelChange;
    w *= ang * std::max(0.0f, 1.0f - b.angularDrag * dt);
    rb.setLinearVelocity(toBt(v));
    rb.setAngularVelocity(toBt(w));
    b.stepVelocity = v;
  }

  struct Candidate {
    uint64_t key;
    bool touchNow;
    bool trigger;
    bool predictive;
    float distance;
    glm::vec3 point, normal;  // normal from the higher slot towards the lower slot
  };

  std::vector<Candidate> found;  // scratch of collectEvents

  void collectEvents() {
    found.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      if (points == 0) continue;
      const auto s0 = uint32_t(m->getBody0()->getUserIndex());
      const auto s1 = uint32_t(m->getBody1()->getUserIndex());
      Body& b0 = bodies[s0];
      Body& b1 = bodies[s1];
      const bool trigger = b0.trigger || b1.trigger;
      if (!trigger) b0.solidContact = b1.solidContact = true;
      Candidate c{pairKey(s0, s1), false, trigger, world.predictive(m), 0.0f, glm::vec3(0), glm::vec3(0)};
      int best = 0;
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& cp = m->getContactPoint(p);
        if (cp.getDistance() <= kTouchDistance || cp.getAppliedImpulse() > 0) c.touchNow = true;
        if (cp.getDistance() < m->getContactPoint(best).getDistance()) best = p;
      }
      const btManifoldPoint& cp = m->getContactPoint(best);
      c.distance = cp.getDistance();
      if (c.predictive) {
        // Body0 is the fast body; the point on B is the centre of its swept sphere at the hit.
        c.point = toGlm(cp.getPositionWorldOnB() - cp.m_normalWorldOnB * b0.rb->getCcdSweptSphereRadius());
      } else {
        c.point = 0.5f * (toGlm(cp.getPositionWorldOnA()) + toGlm(cp.getPositionWorldOnB()));
      }
      // Bullet's normal points from body1 towards body0.
      c.normal = toGlm(cp.m_normalWorldOnB) * (s0 < s1 ? 1.0f : -1.0f);
      found.push_back(c);
    }
    // A pair can have an ordinary and a predictive manifold: the ordinary one's deepest
    // point describes the contact when there is one.
    std::sort(found.begin(), found.end(), [](const Candidate& x, const Candidate& y) {
      return std::tie(x.key, x.predictive, x.distance) < std::tie(y.key, y.predictive, y.distance);
    });

    Touching& now = nextTouching;
    now.clear();
    for (size_t i = 0; i < found.size();) {
      size_t j = i;
      bool touchNow = false;
      for (; j < found.size() && found[j].key == found[i].key; ++j) touchNow = touchNow || found[j].touchNow;
      const Candidate& c = found[i];
      const bool was = contains(touching, c.key);
      if (was || touchNow) now.emplace_back(c.key, c.trigger);
      if (!was && touchNow) {
        ContactEvent e{c.trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter, idOf(keyLo(c.key)),
                       idOf(keyHi(c.key))};
        e.point = c.point;
        e.normal = glm::length(c.normal) > 0 ? glm::normalize(c.normal) : c.normal;
        const Body& a = bodies[keyLo(c.key)];
        const Body& b = bodies[keyHi(c.key)];
        e.relativeVelocity = metVelocity(a) - metVelocity(b);
        e.userDataA = a.userData;
        e.userDataB = b.userData;
        events.push_back(e);
      }
      i = j;
    }
    for (const auto& [key, trigger] : touching) {
      if (!trigger || contains(now, key)) continue;
      ContactEvent e{ContactEvent::TriggerExit, idOf(keyLo(key)), idOf(keyHi(key))};
      e.userDataA = bodies[keyLo(key)].userData;
      e.userDataB = bodies[keyHi(key)].userData;
      events.push_back(e);
    }
    std::swap(touching, nextTouching);
    std::sort(events.begin(), events.end(), [](const ContactEvent& x, const ContactEvent& y) {
      return std::make_tuple(x.a.index, x.b.index, int(x.kind)) < std::make_tuple(y.a.index, y.b.index, int(y.kind));
    });
  }

  void step(float dt) {
    events.clear();
    if (!std::isfinite(dt) || dt <= 0) {
      warn(concat("physics: step of ", dt, " s ignored"));
      return;
    }
    for (Body& b : bodies) {
      if (!b.used) continue;
      if (b.inWorld && b.dynamic()) applyPending(b, dt);
      b.clearPending();
      b.solidContact = false;
    }
    world.stepSimulation(dt, 0, dt);
    collectEvents();

    // Bullet moves a body by its velocity at the end of the step; in free flight under
    // gravity, stepping back by half the step's gravity travel makes that the exact parabola.
    const glm::vec3 back = -0.5f * gravity * dt * dt;
    for (Body& b : bodies) {
      if (!b.used || !b.inWorld || !b.dynamic() || !b.useGravity || b.solidContact) continue;
      btTransform t = b.rb->getWorldTransform();
      t.setOrigin(t.getOrigin() + toBt(back) * b.rb->getLinearFactor());
      b.rb->setWorldTransform(t);
      b.rb->setInterpolationWorldTransform(t);
    }
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::create(const BodyDesc& desc) {
  Impl& w = *impl_;
  uint32_t slot;
  if (!w.freeSlots.empty()) {
    slot = w.freeSlots.back();
    w.freeSlots.pop_back();
  } else {
    slot = uint32_t(w.bodies.size());
    w.bodies.emplace_back();
  }
  Impl::Body& b = w.bodies[slot];
  const uint32_t generation = b.generation + 1 == 0 ? 1 : b.generation + 1;
  b = Impl::Body{};
  b.used = true;
  b.generation = generation;
  b.kind = desc.kind;
  b.shapeDesc = desc.shape;
  b.trigger = desc.isTrigger;
  b.mass = std::isfinite(desc.mass) ? std::max(desc.mass, kMinMass) : 1.0f;
  b.drag = std::max(0.0f, desc.drag);
  b.angularDrag = std::max(0.0f, desc.angularDrag);
  b.useGravity = desc.useGravity;
  b.constraints = desc.constraints & FreezeAll;
  b.userData = desc.userData;
  b.shape = bullet::buildShape(desc.shape);

  btTransform start(unitRotation(desc.rotation), toBt(desc.position));
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.shape.root.get());
  info.m_startWorldTransform = start;
  info.m_friction = desc.friction;
  info.m_restitution = desc.restitution;
  info.m_linearDamping = 0;
  info.m_angularDamping = 0;
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserIndex(int(slot));
  w.configure(b);
  w.addToWorld(slot);
  ++w.liveCount;
  return BodyId{slot, generation};
}

void PhysicsWorld::destroy(BodyId id) {
  Impl& w = *impl_;
  Impl::Body* b = w.get(id);
  if (!b) return;
  for (uint32_t other : b->ignored) {
    Impl::Body& o = w.bodies[other];
    o.rb->setIgnoreCollisionCheck(b->rb.get(), false);
    o.ignored.erase(std::remove(o.ignored.begin(), o.ignored.end(), id.index), o.ignored.end());
  }
  w.removeFromWorld(id.index);
  w.forgetPairs(id.index);
  b->rb.reset();  // before the shapes it points to
  const uint32_t generation = b->generation;
  *b = Impl::Body{};
  b->generation = generation;  // bumped when the slot is reused
  w.freeSlots.push_back(id.index);
  --w.liveCount;
}

bool PhysicsWorld::alive(BodyId id) const { return impl_->get(id) != nullptr; }

void PhysicsWorld::setShape(BodyId id, const ShapeDesc& shape) {
  Impl& w = *impl_;
  Impl::Body* b = w.get(id);
  if (!b) return;
  const bool was = b->inWorld;
  w.removeFromWorld(id.index);
  bullet::BuiltShape built = bullet::buildShape(shape);
  b->rb->setCollisionShape(built.root.get());
  b->shape = std::move(built);
  b->shapeDesc = shape;
  w.configure(*b);
  if (was) w.addToWorld(id.index);
}

void PhysicsWorld::setTransform(BodyId id, glm::vec3 position, glm::quat rotation) {
  Impl& w = *impl_;
  Impl::Body* b = w.get(id);
  if (!b) return;
  const btTransform t(unitRotation(rotation), toBt(position));
  b->rb->setWorldTransform(t);
  // A kinematic body keeps its previous transform as the start of the move; Bullet derives
  // its velocity from the two during the next step.
  if (b->kind != BodyKind::Kinematic) b->rb->setInterpolationWorldTransform(t);
  b->rb->updateInertiaTensor();
  if (b->inWorld) w.world.updateSingleAabb(b->rb.get());
}

glm::vec3 PhysicsWorld::position(BodyId id) const {
  const Impl::Body* b = impl_->get(id);
  return b ? toGlm(b->rb->getWorldTransform().getOrigin()) : glm::vec3(0);
}

glm::quat PhysicsWorld::rotation(BodyId id) const {
  const Impl::Body* b = impl_->get(id);
  return b ? toGlm(b->rb->getWorldTransform().getRotation()) : glm::quat(1, 0, 0, 0);
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
  const Impl::Body* b = impl_->get(id);
  return b ? toGlm(b->rb->getLinearVelocity()) : glm::vec3(0);
}

void PhysicsWorld::setVelocity(BodyId id, glm::vec3 v) {
  Impl::Body* b = impl_->get(id);
  if (b && b->dynamic()) b->rb->setLinearVelocity(toBt(v) * b->rb->getLinearFactor());
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
  const Impl::Body* b = impl_->get(id);
  return b ? toGlm(b->rb->getAngularVelocity()) : glm::vec3(0);
}

void PhysicsWorld::setAngularVelocity(BodyId id, glm::vec3 w) {
  Impl::Body* b = impl_->get(id);
  if (b && b->dynamic()) b->rb->setAngularVelocity(toBt(w) * b->rb->getAngularFactor());
}

void PhysicsWorld::addForce(BodyId id, glm::vec3 f, ForceMode mode) {
  Impl::Body* b = impl_->get(id);
  if (!b || !b->dynamic()) return;
  switch (mode) {
    case Force: b->force += f; break;
    case Impulse: b->impulse += f; break;
    case Acceleration: b->accel += f; break;
    case VelocityChange: b->velChange += f; break;
  }
}

void PhysicsWorld::addTorque(BodyId id, glm::vec3 t, ForceMode mode) {
  Impl::Body* b = impl_->get(id);
  if (!b || !b->dynamic()) return;
  switch (mode) {
    case Force: b->torque += t; break;
    case Impulse: b->torqueImpulse += t; break;
    case Acceleration: b->angAccel += t; break;
    case VelocityChange: b->angVelChange += t; break;
  }
}

void PhysicsWorld::setKind(BodyId id, BodyKind kind) {
  Impl& w = *impl_;
  Impl::Body* b = w.get(id);
  if (!b || b->kind == kind) return;
  b->kind = kind;
  b->clearPending();
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
  w.refresh(id.index);
}

BodyKind PhysicsWorld::kind(BodyId id) const {
  const Impl::Body* b = impl_->get(id);
  return b ? b->kind : BodyKind::Static;
}

void PhysicsWorld::setUseGravity(BodyId id, bool use) {
  Impl::Body* b = impl_->get(id);
  if (!b) return;
  b->useGravity = use;
  impl_->applyGravity(*b);
}

void PhysicsWorld::setMass(BodyId id, float mass) {
  Impl::Body* b = impl_->get(id);
  if (!b || !std::isfinite(mass)) return;
  b->mass = std::max(mass, kMinMass);
  impl_->configure(*b);  // kind and shape are unchanged: no need to leave the world
}

float PhysicsWorld::mass(BodyId id) const {
  const Impl::Body* b = impl_->get(id);
  return b ? b->mass : 0.0f;
}

void PhysicsWorld::setDrag(BodyId id, float drag, float angularDrag) {
  Impl::Body* b = impl_->get(id);
  if (!b) return;
  b->drag = std::max(0.0f, drag);
  b->angularDrag = std::max(0.0f, angularDrag);
}

void PhysicsWorld::setConstraints(BodyId id, uint32_t constraints) {
  Impl::Body* b = impl_->get(id);
  if (!b) return;
  b->constraints = constraints & FreezeAll;
  impl_->configure(*b);
  b->rb->setLinearVelocity(b->rb->getLinearVelocity() * b->rb->getLinearFactor());
  b->rb->setAngularVelocity(b->rb->getAngularVelocity() * b->rb->getAngularFactor());
}

uint32_t PhysicsWorld::constraints(BodyId id) const {
  const Impl::Body* b = impl_->get(id);
  return b ? b->constraints : 0u;
}

void PhysicsWorld::setTrigger(BodyId id, bool trigger) {
  Impl& w = *impl_;
  Impl::Body* b = w.get(id);
  if (!b || b->trigger == trigger) return;
  b->trigger = trigger;
  w.forgetPairs(id.index);
  if (b->inWorld) {
    w.removeFromWorld(id.index);
    w.configure(*b);
    w.addToWorld(id.index);
  } else {
    w.configure(*b);
  }
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
  Impl& w = *impl_;
  Impl::Body* b = w.get(id);
  if (!b || b->enabled == enabled) return;
  b->enabled = enabled;
  if (enabled) {
    // Where a kinematic body went while out of the world is a teleport, not a move.
    b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
    w.addToWorld(id.index);
  } else {
    w.removeFromWorld(id.index);
    w.forgetPairs(id.index);
  }
}

bool PhysicsWorld::enabled(BodyId id) const {
  const Impl::Body* b = impl_->get(id);
  return b && b->enabled;
}

void PhysicsWorld::setMaterial(BodyId id, float friction, float restitution) {
  Impl::Body* b = impl_->get(id);
  if (!b) return;
  b->rb->setFriction(friction);
  b->rb->setRestitution(restitution);
}

uint64_t PhysicsWorld::userData(BodyId id) const {
  const Impl::Body* b = impl_->get(id);
  return b ? b->userData : 0u;
}

void PhysicsWorld::setGravity(glm::vec3 g) {
  Impl& w = *impl_;
  w.gravity = g;
  w.world.setGravity(toBt(g));
  for (Impl::Body& b : w.bodies)
    if (b.used) w.applyGravity(b);
}

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::ignorePair(BodyId idA, BodyId idB, bool ignore) {
  Impl& w = *impl_;
  Impl::Body* a = w.get(idA);
  Impl::Body* b = w.get(idB);
  if (!a || !b || a == b || a->ignores(idB.index) == ignore) return;
  a->rb->setIgnoreCollisionCheck(b->rb.get(), ignore);
  b->rb->setIgnoreCollisionCheck(a->rb.get(), ignore);
  if (ignore) {
    a->ignored.push_back(idB.index);
    b->ignored.push_back(idA.index);
    // Drop the pair (and its contact points) now; the filter keeps it from coming back.
    if (a->inWorld && b->inWorld)
      w.broadphase.getOverlappingPairCache()->removeOverlappingPair(a->rb->getBroadphaseHandle(), b->rb->getBroadphaseHandle(),
                                                                    &w.dispatcher);
    w.forgetPair(pairKey(idA.index, idB.index));
  } else {
    a->ignored.erase(std::remove(a->ignored.begin(), a->ignored.end(), idB.index), a->ignored.end());
    b->ignored.erase(std::remove(b->ignored.begin(), b->ignored.end(), idA.index), b->ignored.end());
    // Bullet finds pairs only when a proxy is created or moves: re-enter one of the two.
    if (a->inWorld && b->inWorld) w.refresh(idA.index);
  }
}

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, bool hitTriggers) const {
  const float len = glm::length(dir);
  if (!(len > 0) || !std::isfinite(len) || !(maxDistance > 0) || !std::isfinite(maxDistance)) return std::nullopt;
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + dir * (maxDistance / len));
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  cb.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
  cb.m_collisionFilterMask = hitTriggers ? (kGroupSolid | kGroupTrigger) : kGroupSolid;
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  const auto slot = uint32_t(cb.m_collisionObject->getUserIndex());
  RayHit hit;
  hit.body = impl_->idOf(slot);
  hit.point = toGlm(cb.m_hitPointWorld);
  const glm::vec3 n = toGlm(cb.m_hitNormalWorld);
  hit.normal = glm::length(n) > 0 ? glm::normalize(n) : n;
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.userData = impl_->bodies[slot].userData;
  return hit;
}

void PhysicsWorld::step(float dt) { impl_->step(dt); }

const std::vector<ContactEvent>& PhysicsWorld::events() const { return impl_->events; }

size_t PhysicsWorld::bodyCount() const { return impl_->liveCount; }

}  // namespace engine::physics
