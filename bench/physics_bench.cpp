// Benchmarks of the physics world: one fixed step of 40 dynamic spheres and boxes bouncing on a
// static ground among a few static boxes, once through PhysicsWorld and once built directly
// with Bullet and stepped raw, so the cost of the engine's layer shows side by side.
// Depends on the physics world and on Bullet (btDiscreteDynamicsWorld).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace engine::physics;

constexpr float kDt = 0.02f;
constexpr int kBodies = 40;
constexpr int kRelaunchSteps = 150;  // every 3 s of simulated time the bodies are thrown up again
constexpr float kSize = 0.25f;       // sphere radius and box half extent (m)

// The scene, shared by both versions.
glm::vec3 bodyStart(int i) { return {float(i % 8) - 3.5f, 1.0f + 0.6f * float(i / 8), float(i % 5) - 2.0f}; }
glm::vec3 relaunchVelocity(int i) { return {0.3f * float(i % 3 - 1), 6.0f, 0.3f * float(i % 5 - 2)}; }
struct StaticBox {
  glm::vec3 pos, half;
};
const StaticBox kStatics[] = {{{0, -0.5f, 0}, {20, 0.5f, 20}},  // ground, top at y = 0
                              {{0, 0.5f, 4}, {5, 0.5f, 0.1f}},
                              {{0, 0.5f, -4}, {5, 0.5f, 0.1f}},
                              {{5, 0.5f, 0}, {0.1f, 0.5f, 4}},
                              {{-5, 0.5f, 0}, {0.1f, 0.5f, 4}}};

void BM_PhysicsStep40(benchmark::State& state) {
  PhysicsWorld world;
  for (const StaticBox& s : kStatics) {
    BodyDesc d;
    d.shape.type = ShapeType::Box;
    d.shape.halfExtents = s.half;
    d.position = s.pos;
    world.create(d);
  }
  std::vector<BodyId> bodies;
  for (int i = 0; i < kBodies; ++i) {
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.shape.type = i % 2 ? ShapeType::Box : ShapeType::Sphere;
    d.shape.radius = kSize;
    d.shape.halfExtents = glm::vec3(kSize);
    d.restitution = 0.5f;
    d.position = bodyStart(i);
    bodies.push_back(world.create(d));
  }
  int steps = 0;
  for (auto _ : state) {
    if (++steps % kRelaunchSteps == 0)
      for (int i = 0; i < kBodies; ++i) world.setVelocity(bodies[i], relaunchVelocity(i));
    world.step(kDt);
    benchmark::DoNotOptimize(world.events().data());
  }
  state.counters["bodies"] = double(world.bodyCount());
}
BENCHMARK(BM_PhysicsStep40);

// The same scene with Bullet alone, configured as PhysicsWorld configures it (no sleeping,
// continuous collision with the same thresholds, friction and restitution combined as means,
// no damping) so that the difference is the engine's own work per step.
void BM_BulletRawStep40(benchmark::State& state) {
  gCalculateCombinedFrictionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getFriction() + b->getFriction());
  };
  gCalculateCombinedRestitutionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getRestitution() + b->getRestitution());
  };
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));

  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  auto add = [&](btCollisionShape* shape, float mass, glm::vec3 pos, float restitution) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(btVector3(pos.x, pos.y, pos.z));
    info.m_friction = 0.6f;
    info.m_restitution = restitution;
    auto body = std::make_unique<btRigidBody>(info);
    world.addRigidBody(body.get());
    if (mass > 0) {
      body->forceActivationState(DISABLE_DEACTIVATION);
      body->setCcdMotionThreshold(0.5f * kSize);
      body->setCcdSweptSphereRadius(0.8f * kSize);
    }
    bodies.push_back(std::move(body));
  };
  for (const StaticBox& s : kStatics) {
    auto box = std::make_unique<btBoxShape>(btVector3(s.half.x, s.half.y, s.half.z));
    box->setMargin(std::min(0.04f, 0.2f * std::min({s.half.x, s.half.y, s.half.z})));
    add(box.get(), 0, s.pos, 0);
    shapes.push_back(std::move(box));
  }
  btSphereShape sphere(kSize);
  btBoxShape cube(btVector3(kSize, kSize, kSize));
  cube.setMargin(std::min(0.04f, 0.2f * kSize));
  for (int i = 0; i < kBodies; ++i) add(i % 2 ? static_cast<btCollisionShape*>(&cube) : &sphere, 1.0f, bodyStart(i), 0.5f);

  int steps = 0;
  for (auto _ : state) {
    if (++steps % kRelaunchSteps == 0)
      for (int i = 0; i < kBodies; ++i) {
        const glm::vec3 v = relaunchVelocity(i);
        bodies[std::size(kStatics) + i]->setLinearVelocity(btVector3(v.x, v.y, v.z));
      }
    world.stepSimulation(kDt, 0, kDt);
    benchmark::DoNotOptimize(dispatcher.getNumManifolds());
  }
  state.counters["bodies"] = double(kBodies + std::size(kStatics));
  for (auto& body : bodies) world.removeRigidBody(body.get());
}
BENCHMARK(BM_BulletRawStep40);

}  // namespace
