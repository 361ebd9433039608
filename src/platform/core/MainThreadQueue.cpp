/*
 * Passes actions between threads through two vectors: posting appends to one under the lock, and
 * draining swaps it with the emptied other, so the lock is held only for the swap and not while
 * the batch runs.
 */
#include "platform/core/MainThreadQueue.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace engine {

void MainThreadQueue::post(Action action) {
  if (!action) return;
  std::lock_guard<std::mutex> lock(mutex_);
  queued_.push_back(std::move(action));
}

std::size_t MainThreadQueue::drain() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running_.swap(queued_);
  }
  const std::size_t n = running_.size();
  for (Action& action : running_) {
    try {
      action();
    } catch (const std::exception& e) {
      error(std::string("a main-thread action ended: ") + e.what());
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
