// A worker thread of the test ad network: it delivers the network's notifications at their due
// time on the run's unscaled game-loop clock, on its own thread, as a real SDK's callbacks
// arrive on the SDK's threads.
//
// Contract:
//  - at(due, job) may be called from any thread (also from inside a job).
//  - advance(clock) is called by the main thread once a frame. It lets the worker run, in due
//    order (then in the order added), every job due at or before `clock`, also jobs those jobs
//    add, and returns once none is left. Jobs never run outside advance(), so a headless run
//    sees every notification at the same frame and in the same order each time. A frame with
//    no job due costs a look under the lock: the worker thread is woken only for due jobs.
//  - The thread starts with the first job and is joined by the destructor; jobs not run by
//    then are dropped.
//  - The browser build has no worker threads (docs/web.md): there advance() runs the due jobs
//    itself, on the main thread, in the same order and at the same frame, and
//    onWorkerThread() is true while it runs one.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine::ads {

class AdWorker {
 public:
  AdWorker() = default;
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  void at(double due, std::function<void()> job);
  void advance(double clock);
  // Whether the calling thread is this worker's thread.
  bool onWorkerThread() const;

 private:
  void run();
  bool jobDue() const;  // under mutex_

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the worker: a job may be due, or stop
  std::condition_variable idle_;  // advance(): the worker ran out of due jobs
  std::multimap<std::pair<double, uint64_t>, std::function<void()>> jobs_;
  uint64_t nextSeq_ = 0;
  double runUntil_ = 0.0;
  bool open_ = false;  // inside advance()
  bool busy_ = false;  // the worker is running a job
  bool stop_ = false;
  std::thread thread_;
  std::thread::id threadId_;
};

}  // namespace engine::ads
