// The engine's main-thread queue: work that arrives on other threads (the ad SDKs'
// notifications) is posted here and runs on the main thread, once per frame.
//
// Contract:
//  - post(name, action) may be called from any thread, also from inside an action while the
//    queue drains. `name` says what the work is ("second network ad loaded"); it is only read
//    when the action fails.
//  - drain() is called by the main thread only (World::tick, before the per-frame updates). It
//    runs, in the order posted, every action that was posted before it began; actions posted
//    while it runs wait for the next drain. Each action runs without the queue's lock held, so
//    it may post again. An action that throws is reported as an error naming it and ends that
//    action only.
//  - An action must touch no game object or handle until it runs; what it captures is read on
//    the main thread.
// This queue, the debug log and the test ad network's worker (platform/ads/AdWorker.h) hold the
// engine's only locks.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  using Action = std::function<void()>;

  // Queues `action`, known as `name` in its error report, for the next drain; thread-safe.
  void post(std::string name, Action action);
  // Runs the actions posted before this call began; main thread only. Returns how many ran.
  std::size_t drain();
  // Actions waiting for the next drain; thread-safe.
  std::size_t pending() const;

 private:
  struct Named {
    std::string name;
    Action action;
  };

  mutable std::mutex mutex_;
  std::vector<Named> queued_;
  std::vector<Named> running_;  // the batch of the drain in progress (main thread only)
};

}  // namespace engine
