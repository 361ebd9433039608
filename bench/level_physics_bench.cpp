// The fixed step of the authored "Level 6" (pitch, stands, goal with its net and out zones, the
// keeper with his hands, the ball): once through the engine (transform pushes, the physics
// world's step, pulls, contact handlers) and once with the same bodies built directly in
// Bullet and stepped raw, so that what the engine adds to Bullet's own step shows side by side.
//
// Both versions play the same three seconds over and over: the ball is shot from the spot at
// the middle of the goal, and the keeper dives to his left, lies down and gets up again. The
// engine's keeper is moved by setting his local pose every step, as his animator does (also
// while he stands still), so the hands, a child body, follow their parent; the raw version sets
// the same world poses on the Bullet bodies.
// Depends on the scenes folder, the engine's physics bindings and Bullet.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "BenchScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::physics::BodyId;
using engine::physics::BodyKind;

constexpr float kDt = 0.02f;
constexpr int kCycle = 150;   // steps of one shot (3 s)
constexpr int kSettle = 300;  // frames run after the load, past the count-down

// The keeper's local pose at a step of the cycle: a dive to his left over steps 10-28, down
// until 78, back on his feet by 98.
struct Pose {
  glm::vec3 position;
  glm::quat rotation;
};
Pose keeperPose(int step, const Pose& home) {
  const Pose down{home.position + glm::vec3(-0.9f, 0.1f, 0.0f),
                  home.rotation * glm::angleAxis(glm::radians(65.0f), glm::vec3(0, 0, 1))};
  float t = 0.0f;
  if (step >= 10 && step < 28) t = float(step - 10) / 18.0f;
  if (step >= 28 && step < 78) t = 1.0f;
  if (step >= 78 && step < 98) t = 1.0f - float(step - 78) / 20.0f;
  return {glm::mix(home.position, down.position, t), glm::slerp(home.rotation, down.rotation, t)};
}

// The level loaded and settled, with what both versions need to know about it.
struct Level6 {
  bench_support::BenchScene scene;
  engine::World& world = scene.world;
  GameObject* ball = nullptr;
  GameObject* keeper = nullptr;  // the first body that has bodies below it
  Pose keeperHome;
  glm::vec3 spot{0.0f}, shot{0.0f};

  bool load(benchmark::State& state) {
    if (!scene.load(state, "Level 6")) return false;
    for (int i = 0; i < kSettle; ++i) world.tick(1.0f / 60.0f);
    ball = world.find("Ball");
    GameObject* net = world.find("Goal/Net");
    for (GameObject* o : bodies()) {
      if (keeper) break;
      for (GameObject* other : bodies())
        if (other != o && other->transform().isChildOf(o->transform())) keeper = o;
    }
    if (!ball || !ball->getComponent<engine::Rigidbody>() || !net || !keeper) {
      state.SkipWithError("Level 6 lacks its ball, its goal net or a keeper with child bodies");
      return false;
    }
    keeperHome = {keeper->transform().localPosition(), keeper->transform().localRotation()};
    spot = ball->transform().position();
    shot = glm::normalize(net->transform().position() - spot) * 22.0f + glm::vec3(0.0f, 2.0f, 0.0f);
    return true;
  }

  // Objects with a body, in the order their bodies were made.
  std::vector<GameObject*> bodies() const {
    std::vector<GameObject*> out;
    for (const auto& o : world.objects())
      if (world.physics().bodyOf(*o).valid()) out.push_back(o.get());
    std::sort(out.begin(), out.end(), [this](GameObject* a, GameObject* b) {
      return world.physics().bodyOf(*a).index < world.physics().bodyOf(*b).index;
    });
    return out;
  }
};

void BM_Level6FixedStep(benchmark::State& state) {
  Level6 level;
  if (!level.load(state)) return;
  engine::PhysicsSystem& physics = level.world.physics();
  auto* body = level.ball->getComponent<engine::Rigidbody>();
  engine::Transform& keeper = level.keeper->transform();
  int step = 0;
  for (auto _ : state) {
    const int s = step++ % kCycle;
    if (s == 0) {
      level.ball->transform().setPosition(level.spot);
      body->setVelocity(level.shot);
    }
    const Pose pose = keeperPose(s, level.keeperHome);
    keeper.setLocalPosition(pose.position);
    keeper.setLocalRotation(pose.rotation);
    physics.step(kDt);
  }
  state.counters["bodies"] = double(physics.bodyCount());
}
BENCHMARK(BM_Level6FixedStep)->Unit(benchmark::kMicrosecond);

// The same bodies in Bullet alone, configured as the engine's physics world configures them
// (shapes and margins, continuous collision of solid dynamic bodies, triggers without contact
// response, no sleeping of moving bodies, friction and restitution combined as means).
struct RawLevel6 {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<engine::physics::bullet::BuiltShape> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btRigidBody* ball = nullptr;
  std::vector<btRigidBody*> keeperBodies;
  std::vector<std::vector<btTransform>> keeperPoses;  // [step of the cycle][keeper body]

  explicit RawLevel6(Level6& level) {
    using engine::physics::bullet::toBt;
    gCalculateCombinedFrictionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
      return 0.5f * (a->getFriction() + b->getFriction());
    };
    gCalculateCombinedRestitutionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
      return 0.5f * (a->getRestitution() + b->getRestitution());
    };
    engine::PhysicsSystem& physics = level.world.physics();
    world.setGravity(toBt(physics.gravity()));
    std::vector<GameObject*> keeperObjects;
    for (GameObject* o : level.bodies()) {
      const BodyId id = physics.bodyOf(*o);
      const engine::Collider* collider = physics.colliderOfBody(id);
      engine::physics::ShapeDesc desc;
      desc.type = engine::physics::ShapeType::None;
      if (collider) desc = collider->shape(o->transform().lossyScale());
      const BodyKind kind = physics.backend().kind(id);
      const bool trigger = collider && collider->isTrigger;
      auto built = engine::physics::bullet::buildShape(desc);
      const float mass = kind == BodyKind::Dynamic ? physics.backend().mass(id) : 0.0f;
      btVector3 inertia(0, 0, 0);
      if (mass > 0) built.root->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, built.root.get(), inertia);
      info.m_startWorldTransform = btTransform(toBt(physics.backend().rotation(id)), toBt(physics.backend().position(id)));
      info.m_friction = 0.6f;
      info.m_restitution = 0.0f;
      auto rb = std::make_unique<btRigidBody>(info);
      int flags = rb->getCollisionFlags();
      if (kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      rb->setCollisionFlags(flags);
      if (kind == BodyKind::Dynamic && !trigger && built.ccdRadius > 0.0f) {
        rb->setCcdMotionThreshold(0.5f * built.ccdRadius);
        rb->setCcdSweptSphereRadius(0.8f * built.ccdRadius);
      }
      world.addRigidBody(rb.get());
      rb->forceActivationState(kind == BodyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
      if (o == level.ball) ball = rb.get();
      if (o->transform().isChildOf(level.keeper->transform())) {
        keeperBodies.push_back(rb.get());
        keeperObjects.push_back(o);
      }
      shapes.push_back(std::move(built));
      bodies.push_back(std::move(rb));
    }
    // The keeper's bodies' world poses over the cycle, read from the engine's transforms.
    engine::Transform& keeper = level.keeper->transform();
    for (int s = 0; s < kCycle; ++s) {
      const Pose pose = keeperPose(s, level.keeperHome);
      keeper.setLocalPosition(pose.position);
      keeper.setLocalRotation(pose.rotation);
      std::vector<btTransform> at;
      for (GameObject* o : keeperObjects) at.emplace_back(toBt(o->transform().rotation()), toBt(o->transform().position()));
      keeperPoses.push_back(std::move(at));
    }
    keeper.setLocalPosition(level.keeperHome.position);
    keeper.setLocalRotation(level.keeperHome.rotation);
  }

  ~RawLevel6() {
    for (auto& rb : bodies) world.removeRigidBody(rb.get());
  }
};

void BM_Level6BulletRawStep(benchmark::State& state) {
  Level6 level;
  if (!level.load(state)) return;
  RawLevel6 raw(level);
  if (!raw.ball) {
    state.SkipWithError("the ball has no body");
    return;
  }
  using engine::physics::bullet::toBt;
  int step = 0;
  for (auto _ : state) {
    const int s = step++ % kCycle;
    if (s == 0) {
      btTransform t = raw.ball->getWorldTransform();
      t.setOrigin(toBt(level.spot));
      raw.ball->setWorldTransform(t);
      raw.ball->setInterpolationWorldTransform(t);
      raw.ball->setLinearVelocity(toBt(level.shot));
    }
    for (size_t i = 0; i < raw.keeperBodies.size(); ++i) {
      raw.keeperBodies[i]->setWorldTransform(raw.keeperPoses[size_t(s)][i]);
      raw.keeperBodies[i]->setInterpolationWorldTransform(raw.keeperPoses[size_t(s)][i]);
    }
    raw.world.stepSimulation(kDt, 0, kDt);
    benchmark::DoNotOptimize(raw.dispatcher.getNumManifolds());
  }
  state.counters["bodies"] = double(raw.bodies.size());
}
BENCHMARK(BM_Level6BulletRawStep)->Unit(benchmark::kMicrosecond);

}  // namespace
