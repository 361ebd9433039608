// The test ad network's worker in the browser build (see AdWorker.h): no thread; advance()
// runs the due jobs on the main loop, in the order and at the frame the threaded worker would.
#if defined(__EMSCRIPTEN__)

#include <exception>
#include <string>

#include "platform/ads/AdWorker.h"
#include "platform/log/Log.h"

namespace engine::ads {

AdWorker::~AdWorker() {
  stop_ = true;  // jobs not run by now are dropped
  jobs_.clear();
}

void AdWorker::at(double due, std::function<void()> job) { jobs_.emplace(std::make_pair(due, nextSeq_++), std::move(job)); }

bool AdWorker::jobDue() const { return open_ && !jobs_.empty() && jobs_.begin()->first.first <= runUntil_; }

void AdWorker::advance(double clock) {
  runUntil_ = clock;
  open_ = true;
  while (jobDue()) {  // also the jobs those jobs add, when they are due
    auto first = jobs_.begin();
    std::function<void()> job = std::move(first->second);
    jobs_.erase(first);
    busy_ = true;
    try {
      job();
    } catch (const std::exception& e) {
      error(std::string("a test ad network notification ended: ") + e.what());
    }
    busy_ = false;
  }
  open_ = false;
}

bool AdWorker::onWorkerThread() const { return busy_; }

void AdWorker::run() {}

}  // namespace engine::ads

#endif  // __EMSCRIPTEN__
