// The demo scene drawn off-screen at the logical 480 x 800 through the presenter: frame
// building and rendering with glFinish, on this machine's renderer (Mesa's llvmpipe here).
// One core: `LP_NUM_THREADS=0 build/football_bench --benchmark_filter=Demo` (llvmpipe
// rasterizes in the calling thread), or LP_NUM_THREADS=1 under `taskset -c 3`. The time is
// the whole process's CPU time (main thread and rasterizer). Depends on the scenes folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "content/GameContent.h"
#include "core/GameComponents.h"
#include "platform/core/World.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/present/Presenter.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"

namespace {

// Loads `scene`, runs its first frame, then times a tick and an off-screen frame per iteration.
void sceneFrame(benchmark::State& state, const std::string& scene) {
  engine::LogCapture quiet;
  engine::ComponentRegistry registry;
  engine::registerEngineComponents(registry);
  game::registerGameComponents(registry);
  game::registerGameContent();
  engine::SceneLibrary library(FOOTBALL_SCENES_DIR, registry);
  if (library.readBuildList()) {
    state.SkipWithError("no build list");
    return;
  }
  engine::World world;
  library.install(world);
  if (auto err = world.scenes().loadNow(scene)) {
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
        state.SkipWithError(("FOOTBALL_BENCH_HIDE: no object \"" + name + "\" in the scene \"" + scene + "\"").c_str());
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
void BM_DemoSceneFrame480x800(benchmark::State& state) { sceneFrame(state, "Demo"); }
BENCHMARK(BM_DemoSceneFrame480x800)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Level scenes as they stand without input after their count-down: the HUD, keeper, kicker,
// targets. Level 6: the diving keeper and five lights; Level 2: a shoot-out with both rows
// of lights and the opponent; Level 17: rings and coins.
void BM_LevelFrame480x800(benchmark::State& state, const char* scene) { sceneFrame(state, scene); }
BENCHMARK_CAPTURE(BM_LevelFrame480x800, Level6, "Level 6")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_LevelFrame480x800, Level2, "Level 2")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_LevelFrame480x800, Level17, "Level 17")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
