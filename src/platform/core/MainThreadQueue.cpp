#include "platform/core/MainThreadQueue.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace engine {

void MainThreadQueue::post(std::string name, Action action) {
  if (!action) return;
  std::lock_guard<std::mutex> lock(mutex_);
  queued_.push_back({std::move(name), std::move(action)});
}

std::size_t MainThreadQueue::drain() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running_.swap(queued_);
  }
  const std::size_t n = running_.size();
  for (Named& work : running_) {
    try {
      work.action();
    } catch (const std::exception& e) {
      error("the main-thread action \"" + work.name + "\" ended: " + e.what());
    }
  }
  running_.clear();
  return n;
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queued_.size();
}

}  // namespace engine
