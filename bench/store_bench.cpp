// Benchmarks of the preference store: a read among ~100 keys (answered from memory), a
// durable write to a file store, and opening a store of ~100 keys. Depends on the store.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// A file store in its own temporary folder, removed with the fixture.
struct TempStore {
  TempStore() {
    folder = fs::temp_directory_path() / ("store_bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    store = engine::PrefStore::open(folder / "prefs.db");
    for (int i = 0; i < 100; ++i) store->setInt("key" + std::to_string(i), i);
    store->setInt("coin", 12400);
  }
  ~TempStore() {
    store.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  fs::path folder;
  std::unique_ptr<engine::PrefStore> store;
};

void BM_StoreRead(benchmark::State& state) {
  TempStore temp;
  for (auto _ : state) benchmark::DoNotOptimize(temp.store->getInt("coin"));
}
BENCHMARK(BM_StoreRead);

void BM_StoreWrite(benchmark::State& state) {
  TempStore temp;
  int value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(temp.store->setInt("coin", ++value));
}
BENCHMARK(BM_StoreWrite)->UseRealTime();

void BM_StoreOpen(benchmark::State& state) {
  TempStore temp;
  const fs::path path = temp.store->path();
  temp.store.reset();
  for (auto _ : state) benchmark::DoNotOptimize(engine::PrefStore::open(path));
}
BENCHMARK(BM_StoreOpen)->UseRealTime();

}  // namespace
