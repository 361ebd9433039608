// The World's list of running routines and delayed calls by name (see Routine.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "platform/core/Coroutine.h"

#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace engine {

class Component;
class Time;

struct RoutineEntry {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::string name;
  RoutineScheduler* scheduler = nullptr;
  std::coroutine_handle<Routine::promise_type> top;      // owns the frame chain
  std::coroutine_handle<Routine::promise_type> current;  // the innermost routine to resume
  double resumeAt = 0.0;                                 // game or real time, see realtime
  bool realtime = false;
  bool nextFrameOnly = false;
  int suspendedFrame = 0;  // frame the routine last suspended in
  bool running = false;
  bool finished = false;  // done or stopped; removed after the phase
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle start(Component& owner, Routine routine, std::string_view name);
  void stop(RoutineHandle handle);
  // Ends every routine of `owner` (or only those with `name` when given).
  void stopAll(const Component& owner, std::string_view name = {});
  bool isRunning(RoutineHandle handle) const;
  size_t count() const;

  void invoke(Component& owner, std::string_view method, double delaySeconds);
  void cancelInvoke(const Component& owner, std::string_view method);
  bool isInvoking(const Component& owner, std::string_view method) const;
  // Forgets everything about an owner that is being destroyed.
  void forget(const Component& owner);

  // The frame's routine phase: resumes due routines, then runs due delayed calls.
  void runDue();

  // Called by the awaiters.
  void suspendFor(RoutineEntry& e, double seconds, bool realtime);

 private:
  struct InvokeEntry {
    Component* owner;
    std::string method;
    double dueAt;
    uint64_t order;
    bool cancelled = false;
  };
  void resume(RoutineEntry& e);
  void finish(RoutineEntry& e);
  void compact();

  const Time& time_;
  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  std::vector<InvokeEntry> invokes_;
  uint64_t nextId_ = 1;
  uint64_t invokeOrder_ = 0;
  bool inPhase_ = false;
};

}  // namespace engine
