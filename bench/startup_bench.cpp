// Benchmarks of a level's start-up inside one process: reading every scene and prefab file's
// JSON (the quick reader against nlohmann's json::parse, the same texts), and making a headless
// World that loads the start scene and then "Level 21" (a race level, the largest) up to its
// first frame, as a run started with --scene does. Whole-process figures, with the loader's and
// the store's work, come from scripts/perf-headless and scripts/perf-start-headless.
// Depends on the scenes folder (FOOTBALL_SCENES_DIR), the scene loader and the game's
// registrations.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "core/GameComponents.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/JsonReader.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"

namespace {

std::vector<std::string> sceneTexts() {
  std::vector<std::string> texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(FOOTBALL_SCENES_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    texts.push_back(text.str());
  }
  return texts;
}

// Arg 0: json::parse; 1: the quick reader.
void BM_SceneFilesParsed(benchmark::State& state) {
  const std::vector<std::string> texts = sceneTexts();
  const bool quick = state.range(0) == 1;
  state.SetLabel(quick ? "readJson" : "json::parse");
  size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& t : texts) {
      if (quick) {
        auto tree = engine::readJson(t);
        if (!tree) state.SkipWithError("the quick reader left a scene file to json::parse");
        benchmark::DoNotOptimize(tree);
      } else {
        auto tree = nlohmann::json::parse(t);
        benchmark::DoNotOptimize(tree);
      }
      bytes += t.size();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_SceneFilesParsed)->Arg(0)->Arg(1);

void BM_LevelStart(benchmark::State& state) {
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
  for (auto _ : state) {
    engine::World world;
    world.endDrawnFrames();  // as in a headless run that takes no picture
    library.install(world);
    if (auto err = world.scenes().loadNow(library.sceneNames().front())) state.SkipWithError(err->c_str());
    if (auto err = world.scenes().loadNow("Level 21")) state.SkipWithError(err->c_str());
    world.tick(1.0f / 60.0f);
  }
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond);

}  // namespace
