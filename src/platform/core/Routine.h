// Timed routines: C++20 coroutines owned by a component and resumed by the World.
//
//   Routine DelayReset() {
//     co_await WaitSeconds{1.5f};   // seconds of game time: frozen while the time scale is 0
//     ...
//     co_await NextFrame{};         // resumes in the next frame's routine phase
//     co_await WaitRealtime{0.5f};  // seconds of unscaled time
//     co_await OtherRoutine();      // runs another routine to its end, then continues
//   }
//   startRoutine(DelayReset());
//
// Starting a routine runs it at once up to its first wait. Due routines resume in the frame's
// routine phase (after every update), in the order they were started; a routine never resumes
// twice in one frame, so a wait of 0 seconds lasts until the next frame. A routine ends when its
// body returns, when it is stopped, when its component's object becomes inactive, or when its
// component is destroyed. An exception escaping a routine (an empty reference used) is logged
// and ends that routine only.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include "platform/core/Coroutine.h"

namespace engine {

class RoutineScheduler;
struct RoutineEntry;

struct WaitSeconds {
  float seconds = 0.0f;
};
struct WaitRealtime {
  float seconds = 0.0f;
};
struct NextFrame {};

class Routine {
 public:
  // What await_suspend returns where one coroutine hands over to another (Coroutine.h).
#if FOOTBALL_SYMMETRIC_TRANSFER
  using Transfer = std::coroutine_handle<>;
#else
  using Transfer = void;
#endif

  struct promise_type {
    RoutineEntry* entry = nullptr;               // the scheduler's record (top level and nested)
    std::coroutine_handle<promise_type> parent;  // the routine awaiting this one, if nested
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      Transfer await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // Waits.
    struct TimedAwaiter {
      promise_type* self;
      double seconds;
      bool realtime;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type>) noexcept;
      void await_resume() const noexcept {}
    };
    TimedAwaiter await_transform(WaitSeconds w) { return {this, w.seconds, false}; }
    TimedAwaiter await_transform(WaitRealtime w) { return {this, w.seconds, true}; }
    TimedAwaiter await_transform(NextFrame) { return {this, -1.0, false}; }

    struct NestedAwaiter {
      std::coroutine_handle<promise_type> child;
      bool await_ready() const noexcept { return !child || child.done(); }
      Transfer await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
      void await_resume();
    };
    NestedAwaiter await_transform(Routine&& nested);
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(h_); }
  std::coroutine_handle<promise_type> release() { return std::exchange(h_, {}); }

 private:
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  std::coroutine_handle<promise_type> h_;
};

// Names a started routine; empty (id 0) when the start was refused.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
