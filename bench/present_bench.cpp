// The demo scene drawn off-screen at the logical 480 x 800 through the presenter: frame
// building and rendering with glFinish, on this machine's renderer (Mesa's llvmpipe here).
// One core: `LP_NUM_THREADS=0 build/football_bench --benchmark_filter=Demo` (llvmpipe
// rasterizes in the calling thread), or LP_NUM_THREADS=1 under `taskset -c 3`. The time is
// the whole process's CPU time (main thread and rasterizer). Depends on the scenes folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "core/GameComponents.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/present/Presenter.h"
#include "platform/render/GlContext.h"
#include "platform/render/Png.h"
#include "platform/runner/InputScript.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"

namespace {

// The timed loop, a function of its own so that a profiler can count only it:
//   LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*timedFrames*'
//       build/football_bench --benchmark_filter=LevelFrame480x800/Level7/ --benchmark_min_time=0
// gives the instructions of the frames alone (steady where the machine's clock is not).
[[gnu::noinline]] void timedFrames(benchmark::State& state, const std::function<void()>& tick,
                                   const std::function<void()>& frame) {
  for (auto _ : state) {
    tick();
    frame();
  }
}

// Loads `scene` and runs `settle` seconds of ticks (1/60 s each, with the input script `bot`
// when one is named), then times a tick and an off-screen frame per iteration. With
// `onlyChanged` each frame is drawn as a window draws it (Presenter::drawIfChanged: nothing when
// it looks as before, only what moved when that is all that changed).
void sceneFrame(benchmark::State& state, const std::string& scene, float settle = 0.0f, const std::string& bot = "",
                bool onlyChanged = false) {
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
  std::optional<engine::ScriptPlayer> player;
  if (!bot.empty()) {
    engine::InputScriptResult script = engine::readInputScript(bot);
    if (!script.script) {
      state.SkipWithError(script.error.c_str());
      return;
    }
    player.emplace(std::move(*script.script));
  }
  engine::World world;
  library.install(world);
  if (auto err = world.scenes().loadNow(scene)) {
    state.SkipWithError(err->c_str());
    return;
  }
  constexpr float kDt = 1.0f / 60.0f;
  std::string runError;
  auto tick = [&] {
    if (player) {
      if (auto e = player->beforeFrame(world, world.time().unscaledTimePrecise() + kDt); e && runError.empty()) runError = *e;
    }
    world.tick(kDt);
  };
  tick();
  for (float t = 0.0f; t < settle; t += kDt) tick();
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
  // A context and presenter of the benchmark's own: the counters below read its renderer.
  std::string err;
  auto context = engine::render::OffscreenContext::create(480, 800, &err);
  if (!context) {
    state.SkipWithError(("no off-screen GL context: " + err).c_str());
    return;
  }
  // FOOTBALL_BENCH_WHOLE=1 draws every frame whole (no merged meshes, no still layer).
  engine::render::RendererOptions options = engine::Presenter::gameOptions();
  if (const char* whole = std::getenv("FOOTBALL_BENCH_WHOLE"); whole && std::string(whole) == "1")
    options.mergeStill = options.reuseStillLayer = false;
  engine::Presenter presenter;
  if (auto e = presenter.init(world, options)) {
    state.SkipWithError(e->c_str());
    return;
  }
  std::vector<uint8_t> rgba;
  int64_t layerRebuilds = 0;
  double redrawnPixels = 0.0;
  auto frame = [&] {
    context->bindFramebuffer();
    if (!onlyChanged) presenter.draw(world, 480, 800);
    else if (!presenter.drawIfChanged(world, 480, 800)) return;
    presenter.renderer().finish();
    context->readPixels(rgba);
    layerRebuilds += presenter.renderer().stats().layerRebuilds;
    redrawnPixels += static_cast<double>(presenter.renderer().stats().redrawnPixels);
  };
  // The first frame uploads meshes, textures and text; half a second later what stands still
  // is merged and drawn into the still layer.
  for (int i = 0; i < 32; ++i) {
    tick();
    frame();
  }
  layerRebuilds = 0;
  redrawnPixels = 0.0;
  timedFrames(state, tick, frame);
  benchmark::DoNotOptimize(rgba.data());
  if (!runError.empty()) {
    state.SkipWithError(runError.c_str());
    return;
  }
  // FOOTBALL_BENCH_PNG=DIR keeps the last frame as DIR/<scene>.png, to see what was timed.
  if (const char* dir = std::getenv("FOOTBALL_BENCH_PNG"))
    engine::render::writePng(std::string(dir) + "/" + scene + (bot.empty() ? "" : " played") + ".png", 480, 800, rgba);
  const engine::render::RenderStats& stats = presenter.renderer().stats();
  state.counters["draws"] = stats.drawCalls;
  state.counters["culled"] = stats.culled;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["layer"] = stats.layerItems;
  // The share of the timed frames that drew the still layer anew.
  state.counters["redrawn"] = static_cast<double>(layerRebuilds) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  // The share of the screen drawn, over the timed frames.
  state.counters["screen"] = redrawnPixels / (480.0 * 800.0 * static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
}
void BM_DemoSceneFrame480x800(benchmark::State& state) { sceneFrame(state, "Demo"); }
BENCHMARK(BM_DemoSceneFrame480x800)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The menus whose models move over a still UI, left alone: MenuFrame480x800/<scene>/whole draws
// every frame whole, .../changed as a window does (only where the models moved).
const bool kMenusRegistered = [] {
  for (const char* scene : {"Shop", "Character Selection"}) {
    std::string id = scene;
    id.erase(std::remove(id.begin(), id.end(), ' '), id.end());
    for (const bool changed : {false, true}) {
      benchmark::RegisterBenchmark(
          ("BM_MenuFrame480x800/" + id + (changed ? "/changed" : "/whole")).c_str(),
          [scene = std::string(scene), changed](benchmark::State& state) { sceneFrame(state, scene, 1.0f, "", changed); })
          ->Unit(benchmark::kMillisecond)
          ->MeasureProcessCPUTime();
    }
  }
  return true;
}();

// Every level (Practise and Level 1 to Level 30) in two ways:
//  - LevelFrame480x800/<level>: as it stands without input once its count-down is over (6 s of
//    ticks first): the HUD, keeper, kicker, targets, rings, coins, opponents;
//  - LevelPlayed480x800/<level>: 20 s of play by the level's bot (tests/data/bots), from 5.5 s
//    on, a kick every few seconds: the ball flies, the keeper dives, the camera may follow. The
//    time is the mean of those 1200 frames, rebuilds of the still layer included.
// `--benchmark_filter=LevelFrame` runs the first for every level; `LevelFrame480x800/Level6/`
// one level.
const bool kLevelsRegistered = [] {
  std::vector<std::pair<std::string, std::string>> levels{{"Practise", "practise"}};
  for (int i = 1; i <= 30; ++i) {
    char file[16];
    std::snprintf(file, sizeof file, "level_%02d", i);
    levels.push_back({"Level " + std::to_string(i), file});
  }
  for (const auto& [scene, file] : levels) {
    std::string id = scene;
    id.erase(std::remove(id.begin(), id.end(), ' '), id.end());
    benchmark::RegisterBenchmark(("BM_LevelFrame480x800/" + id).c_str(),
                                 [scene = scene](benchmark::State& state) { sceneFrame(state, scene, 6.0f); })
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
  }
  for (const auto& [scene, file] : levels) {
    std::string id = scene;
    id.erase(std::remove(id.begin(), id.end(), ' '), id.end());
    const std::string bot = std::string(FOOTBALL_SOURCE_DIR) + "/tests/data/bots/" + file + ".txt";
    benchmark::RegisterBenchmark(("BM_LevelPlayed480x800/" + id).c_str(),
                                 [scene = scene, bot](benchmark::State& state) { sceneFrame(state, scene, 5.0f, bot); })
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->Iterations(1200);
  }
  return true;
}();

}  // namespace
