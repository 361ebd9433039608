// Benchmarks of the engine's own work: a frame of 200 components without physics, a frame of
// a 40-body world through the World (to set beside BM_BulletRawStep40, the same scene stepped
// by Bullet alone), and loading a scene file of 200 objects.
// Depends on the engine core, the physics bindings and the scene loader.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneLibrary.h"

namespace {

using namespace engine;

// A typical small behaviour: reads time and its transform, moves a little.
class Spinner : public Component {
  ENGINE_COMPONENT(Spinner)
 public:
  float speed = 30.0f;
  void reflect(Reflector& r) override { field(r, "speed", speed); }
  void update() override { transform().rotate({0.0f, speed * time().deltaTime(), 0.0f}); }
};

void BM_EngineFrame200Components(benchmark::State& state) {
  World world;
  for (int i = 0; i < 200; ++i) {
    auto& o = world.createObject("Spinner " + std::to_string(i));
    o.transform().setPosition({float(i % 20), 0.0f, float(i / 20)});
    o.addComponent<Spinner>();
  }
  for (auto _ : state) world.tick(1.0f / 60.0f);
  state.counters["components"] = 200;
}
BENCHMARK(BM_EngineFrame200Components);

// The scene of BM_BulletRawStep40 (bench/physics_bench.cpp), built from components.
constexpr int kBodies = 40;
constexpr float kSize = 0.25f;
glm::vec3 bodyStart(int i) { return {float(i % 8) - 3.5f, 1.0f + 0.6f * float(i / 8), float(i % 5) - 2.0f}; }
glm::vec3 relaunchVelocity(int i) { return {0.3f * float(i % 3 - 1), 6.0f, 0.3f * float(i % 5 - 2)}; }
struct StaticBox {
  glm::vec3 pos, half;
};
const StaticBox kStatics[] = {{{0, -0.5f, 0}, {20, 0.5f, 20}},
                              {{0, 0.5f, 4}, {5, 0.5f, 0.1f}},
                              {{0, 0.5f, -4}, {5, 0.5f, 0.1f}},
                              {{5, 0.5f, 0}, {0.1f, 0.5f, 4}},
                              {{-5, 0.5f, 0}, {0.1f, 0.5f, 4}}};

// One frame of 0.02 s (one fixed step): pushes, the step, pulls, contact dispatch, updates.
void BM_EngineFrame40Bodies(benchmark::State& state) {
  World world;
  for (const StaticBox& s : kStatics) {
    auto& o = world.createObject("Wall");
    o.transform().setPosition(s.pos);
    o.addComponent<BoxCollider>().size = s.half * 2.0f;
    world.physics().refresh(o);
  }
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    auto& o = world.createObject("Body");
    o.transform().setPosition(bodyStart(i));
    auto& rb = o.addComponent<Rigidbody>();
    rb.angularDrag = 0.0f;
    if (i % 2) {
      o.addComponent<BoxCollider>().size = glm::vec3(2 * kSize);
    } else {
      o.addComponent<SphereCollider>().radius = kSize;
    }
    world.physics().refresh(o);
    world.physics().backend().setMaterial(world.physics().bodyOf(o), 0.6f, 0.5f);
    bodies.push_back(&rb);
  }
  world.physics().setGravity({0.0f, -9.81f, 0.0f});
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 150 == 0)
      for (int i = 0; i < kBodies; ++i) bodies[static_cast<size_t>(i)]->setVelocity(relaunchVelocity(i));
    world.tick(0.02f);
  }
  state.counters["bodies"] = double(world.physics().bodyCount());
}
BENCHMARK(BM_EngineFrame40Bodies);

std::string sceneOf200() {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < 200; ++i) {
    if (i) s += ",";
    s += R"({"name": "Crate )" + std::to_string(i) + R"(", "tag": "dest", "position": [)" + std::to_string(i % 20) + ", 0.5, " +
         std::to_string(i / 20) + R"(], "rotation": [0, )" + std::to_string(i * 7 % 360) +
         R"(, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Spinner", "speed": 10}])";
    if (i % 10 == 0) s += R"(, "children": [{"name": "Label", "position": [0, 1, 0]}])";
    s += "}";
  }
  return s + "]}";
}

void BM_LoadScene200Objects(benchmark::State& state) {
  ComponentRegistry registry;
  registerEngineComponents(registry);
  registry.add<Spinner>();
  SceneLibrary library(".", registry);
  const std::string text = sceneOf200();
  World world;
  for (auto _ : state) {
    auto err = library.loadText(world, text, "bench.json");
    if (err) state.SkipWithError(err->c_str());
    state.PauseTiming();
    world.unloadScene();
    state.ResumeTiming();
  }
  state.counters["objects"] = 220;
}
BENCHMARK(BM_LoadScene200Objects);

}  // namespace
