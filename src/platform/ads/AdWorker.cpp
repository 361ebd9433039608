// The worker thread of the desktop and phone builds (see AdWorker.h); the browser build runs
// the same jobs on the main loop instead (AdWorkerMainLoop.cpp).
#if !defined(__EMSCRIPTEN__)

#include "platform/ads/AdWorker.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace engine::ads {

AdWorker::~AdWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void AdWorker::at(double due, std::function<void()> job) {
  std::lock_guard<std::mutex> lock(mutex_);
  jobs_.emplace(std::make_pair(due, nextSeq_++), std::move(job));
  if (!thread_.joinable()) {
    thread_ = std::thread([this] { run(); });
    threadId_ = thread_.get_id();
  }
  // Outside advance() the worker may run nothing, so it is woken only when it could run this.
  if (jobDue()) wake_.notify_all();
}

bool AdWorker::jobDue() const { return open_ && !jobs_.empty() && jobs_.begin()->first.first <= runUntil_; }

void AdWorker::advance(double clock) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!thread_.joinable()) return;  // nothing was ever asked of this worker
  runUntil_ = clock;
  open_ = true;
  // Most frames have nothing due: the worker is not woken and the frame does not wait on it.
  if (!jobDue()) {
    open_ = false;
    return;
  }
  wake_.notify_all();
  idle_.wait(lock, [this] { return !busy_ && !jobDue(); });
  open_ = false;
}

bool AdWorker::onWorkerThread() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::this_thread::get_id() == threadId_;
}

void AdWorker::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || jobDue(); });
    if (stop_) return;
    auto first = jobs_.begin();
    std::function<void()> job = std::move(first->second);
    jobs_.erase(first);
    busy_ = true;
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      error(std::string("a test ad network notification ended: ") + e.what());
    }
    lock.lock();
    busy_ = false;
    if (!jobDue()) idle_.notify_all();
  }
}

}  // namespace engine::ads

#endif  // !__EMSCRIPTEN__
