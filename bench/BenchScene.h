// A scene of the game loaded into a headless World for a benchmark: the engine's and the
// game's components and content registered, the log captured (kept quiet), the build list of
// the scenes folder read and the scene loaded and run for its first frame.
// Depends on the scenes folder (FOOTBALL_SCENES_DIR) and the game's registrations.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "core/GameComponents.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"

namespace bench_support {

struct BenchScene {
  engine::LogCapture quiet;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::SceneLibrary> library;
  engine::World world;

  // False (and the benchmark skipped with the reason) when the scene cannot be loaded.
  bool load(benchmark::State& state, const std::string& scene) {
    engine::registerEngineComponents(registry);
    game::registerGameComponents(registry);
    game::registerGameContent();
    library = std::make_unique<engine::SceneLibrary>(FOOTBALL_SCENES_DIR, registry);
    if (library->readBuildList()) {
      state.SkipWithError("no build list");
      return false;
    }
    library->install(world);
    if (auto err = world.scenes().loadNow(scene)) {
      state.SkipWithError(err->c_str());
      return false;
    }
    world.tick(1.0f / 60.0f);
    return true;
  }
};

}  // namespace bench_support
