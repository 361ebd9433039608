// Benchmarks of the match flow's per-frame work: the mode star totals screen, which recomputes
// the current mode's total from ten store reads every frame and shows both totals, over a
// durable file store (an unchanged total is not written again). Depends on the engine core,
// the store, the UI texts and ModeStarsCounting.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "match_flow/ModeStarsCounting.h"
#include "menus/ModeScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace {

namespace fs = std::filesystem;

void BM_ModeStarsFrame(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("flow_bench-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  auto store = engine::PrefStore::open(folder / "prefs.db");
  for (int level = 0; level < 10; ++level) store->setInt("1" + std::to_string(level) + "star1", 1 + level % 3);
  // The screen writes its log lines every frame; they are not what is measured.
  engine::LogSink previousLog = engine::setLogSink([](std::string_view) {});
  engine::LogSink previousDiag = engine::setDiagnosticSink([](std::string_view) {});
  game::ModeScript::modecounting = 1;
  {
    engine::World world(engine::WorldOptions{1, store.get()});
    auto& canvas = world.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& counter = world.createObject("Counter");
    auto& stars = counter.addComponent<game::ModeStarsCounting>();
    for (auto* field : {&stars.starMode1, &stars.starMode2}) {
      auto& o = world.createObject("Stars");
      o.transform().setParent(&canvas.transform());
      *field = o.addComponent<engine::Text>().ref<engine::Text>();
    }
    world.tick(1.0f / 60.0f);
    for (auto _ : state) world.tick(1.0f / 60.0f);
    state.counters["Mode1"] = store->getInt("Mode1");
  }
  game::ModeScript::modecounting = 0;
  engine::setLogSink(previousLog);
  engine::setDiagnosticSink(previousDiag);
  store.reset();
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_ModeStarsFrame)->UseRealTime();

}  // namespace
