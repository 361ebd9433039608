// The demo scene drawn off-screen at the logical 480 x 800 through the presenter: frame
// building and rendering with glFinish, on this machine's renderer (Mesa's llvmpipe here).
// Run with LP_NUM_THREADS=1 to measure one core. Depends on the scenes folder.
#include <benchmark/benchmark.h>

#include "core/GameComponents.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/present/Presenter.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"

namespace {

void BM_DemoSceneFrame480x800(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::ComponentRegistry registry;
  engine::registerEngineComponents(registry);
  game::registerGameComponents(registry);
  engine::SceneLibrary library(FOOTBALL_SCENES_DIR, registry);
  if (library.readBuildList()) {
    state.SkipWithError("no build list");
    return;
  }
  engine::World world;
  library.install(world);
  if (auto err = world.scenes().loadNow("Demo")) {
    state.SkipWithError(err->c_str());
    return;
  }
  world.tick(1.0f / 60.0f);
  std::vector<uint8_t> rgba;
  // The first frame uploads meshes, textures and text.
  if (auto err = engine::renderOffscreen(world, 480, 800, rgba)) {
    state.SkipWithError(err->c_str());
    return;
  }
  for (auto _ : state) {
    world.tick(1.0f / 60.0f);
    auto err = engine::renderOffscreen(world, 480, 800, rgba);
    benchmark::DoNotOptimize(rgba.data());
  }
}
BENCHMARK(BM_DemoSceneFrame480x800)->Unit(benchmark::kMillisecond);

}  // namespace
