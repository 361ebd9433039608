// The demo scene drawn off-screen at the logical 480 x 800 through the presenter: frame
// building and rendering with glFinish, on this machine's renderer (Mesa's llvmpipe here).
// One core: `LP_NUM_THREADS=0 build/football_bench --benchmark_filter=Demo` (llvmpipe
// rasterizes in the calling thread), or LP_NUM_THREADS=1 under `taskset -c 3`. The time is
// the whole process's CPU time (main thread and rasterizer). Depends on the scenes folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/GameComponents.h"
#include "platform/core/World.h"
#include "platform/core/GameObject.h"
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
  // FOOTBALL_BENCH_HIDE="Ground,Stand Back" hides those objects: what a part of the scene
  // costs is the difference it makes (docs/performance.md).
  if (const char* hide = std::getenv("FOOTBALL_BENCH_HIDE")) {
    const std::string list = hide;
    for (size_t start = 0; start < list.size();) {
      size_t end = list.find(',', start);
      if (end == std::string::npos) end = list.size();
      const std::string name = list.substr(start, end - start);
      if (engine::GameObject* o = world.findAny(name)) {
        o->setActive(false);
      } else {
        state.SkipWithError(("FOOTBALL_BENCH_HIDE: no object \"" + name + "\" in the demo scene").c_str());
        return;
      }
      start = end + 1;
    }
  }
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
BENCHMARK(BM_DemoSceneFrame480x800)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
