// The goal net's cloth: one fixed step of the net of "Level 6" at its authored vertex count,
// with the ball pressed into it (every vertex stepped, contacts found), against the level's
// whole frame measured by BM_LevelFrame480x800 (present_bench.cpp). And the level's headless
// tick with the cloth running and with it switched off. Depends on the scenes folder.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "controllers/ClothNet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace {

struct Level6 {
  bench_support::BenchScene scene;
  engine::World& world = scene.world;
  game::ClothNet* cloth = nullptr;

  bool load(benchmark::State& state) {
    if (!scene.load(state, "Level 6")) return false;
    engine::GameObject* net = world.findAny("Goal/Net");
    cloth = net ? net->getComponent<game::ClothNet>() : nullptr;
    if (!cloth || !cloth->running()) {
      state.SkipWithError("Level 6 has no running goal net cloth");
      return false;
    }
    return true;
  }
};

void BM_GoalNetClothStep(benchmark::State& state) {
  Level6 level;
  if (!level.load(state)) return;
  // The ball held still against the middle of the net, a little behind its plane.
  engine::GameObject* ball = level.world.findAny("Ball");
  const glm::vec3 netCentre = level.cloth->transform().position();
  ball->getComponent<engine::Rigidbody>()->setKinematic(true);
  ball->transform().setPosition(netCentre + glm::vec3(0.0f, 0.0f, 0.05f));
  for (auto _ : state) level.cloth->step(0.02f);
  state.counters["vertices"] = static_cast<double>(level.cloth->vertices().size());
}
BENCHMARK(BM_GoalNetClothStep)->Unit(benchmark::kMicrosecond);

// 60 s of the level's headless frames after its first, with a shot into the net's middle every
// 3 s (the ball thrown from the spot), cloth running (arg 1) or switched off (arg 0).
void BM_Level6HeadlessMinute(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Level6 level;
    if (!level.load(state)) return;
    if (state.range(0) == 0) level.cloth->setEnabled(false);
    engine::GameObject* ball = level.world.findAny("Ball");
    auto* body = ball->getComponent<engine::Rigidbody>();
    const glm::vec3 spot = ball->transform().position();
    const glm::vec3 aim = level.cloth->transform().position() - spot;
    state.ResumeTiming();
    int awake = 0;
    for (int frame = 0; frame < 3600; ++frame) {
      if (frame % 180 == 60) {
        ball->transform().setPosition(spot);
        body->setVelocity(glm::normalize(aim) * 22.0f + glm::vec3(0.0f, 2.0f, 0.0f));
      }
      level.world.tick(1.0f / 60.0f);
      awake += level.cloth->asleep() ? 0 : 1;
    }
    state.counters["awake frames"] = awake;
  }
}
BENCHMARK(BM_Level6HeadlessMinute)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
