// Running routines and delayed calls (see Routine.h). Depends on Component and
// GameObject (method calls), Time and the debug log.
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace engine {

// --- coroutine plumbing -------------------------------------------------------------------

Routine::Transfer Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    // Back to the routine that awaited this one (which destroys this frame: nothing of it is
    // touched after the hand-over).
    if (p.entry) p.entry->current = p.parent;
#if FOOTBALL_SYMMETRIC_TRANSFER
    return p.parent;
#else
    p.parent.resume();
    return;
#endif
  }
#if FOOTBALL_SYMMETRIC_TRANSFER
  return std::noop_coroutine();
#endif
}

void Routine::promise_type::TimedAwaiter::await_suspend(std::coroutine_handle<promise_type>) noexcept {
  if (self->entry && self->entry->scheduler) {
    self->entry->scheduler->suspendFor(*self->entry, seconds, realtime);
  }
}

Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& nested) {
  auto child = nested.release();
  // The child frame is owned by the awaiter's parent frame from now on: it is destroyed when the
  // awaiter finishes (await_resume) or when the parent frame is destroyed (see below).
  if (child) {
    // The nested routine shares its parent's entry, so a timed wait at any depth records its due
    // time in the one record that runDue() checks.
    child.promise().entry = entry;
  }
  return NestedAwaiter{child};
}

Routine::Transfer Routine::promise_type::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> parentHandle) noexcept {
  child.promise().parent = parentHandle;
  if (auto* e = parentHandle.promise().entry) e->current = child;
#if FOOTBALL_SYMMETRIC_TRANSFER
  return child;
#else
  child.resume();
#endif
}

void Routine::promise_type::NestedAwaiter::await_resume() {
  if (!child) return;
  // The error lives in the child's promise, so it is copied out before the frame is destroyed.
  // Rethrowing it here raises it at the parent's co_await, where the parent may catch it;
  // otherwise it climbs one level at a time to the top routine.
  std::exception_ptr err = child.promise().error;
  child.destroy();
  child = {};
  if (err) std::rethrow_exception(err);
}

// --- scheduler ----------------------------------------------------------------------------

namespace {
// Destroys a chain of frames from the innermost up to the top.
void destroyChain(std::coroutine_handle<Routine::promise_type> current, std::coroutine_handle<Routine::promise_type> top) {
  auto h = current;
  while (h) {
    auto parent = h.promise().parent;
    h.destroy();
    if (h == top) break;
    h = parent;
  }
}

std::string ownerLabel(const Component* c) {
  if (!c) return "?";
  return std::string(c->typeName()) + " on '" + c->gameObject().name() + "'";
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) {
    if (!e->finished && e->top) destroyChain(e->current, e->top);
  }
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, std::string_view name) {
  auto h = routine.release();
  if (!h) return {};
  auto e = std::make_unique<RoutineEntry>();
  e->id = nextId_++;
  e->owner = &owner;
  e->name = std::string(name);
  e->scheduler = this;
  e->top = h;
  e->current = h;
  // Counts the start as a suspension in this frame, so the routine phase cannot resume the routine
  // again before the next one.
  e->suspendedFrame = time_.frameCount();
  h.promise().entry = e.get();
  RoutineEntry& ref = *e;
  // The entry is listed before the first resume so that the body can already be found by stopAll()
  // or isRunning(). Entries are held by pointer, so the reference stays valid when the body starts
  // further routines and the vector grows.
  entries_.push_back(std::move(e));
  resume(ref);
  return RoutineHandle{ref.id};
}

// Records when the entry may resume. A negative duration, which NextFrame passes as -1, means
// "next frame, whatever the clock says". A wait of 1.5 begun at game time 10.0 gives resumeAt
// 11.5.
void RoutineScheduler::suspendFor(RoutineEntry& e, double seconds, bool realtime) {
  e.suspendedFrame = time_.frameCount();
  e.nextFrameOnly = seconds < 0.0;
  e.realtime = realtime;
  double now = realtime ? time_.unscaledTimePrecise() : time_.timePrecise();
  e.resumeAt = now + (seconds < 0.0 ? 0.0 : seconds);
}

void RoutineScheduler::resume(RoutineEntry& e) {
  if (e.finished) return;
  e.running = true;
  e.current.resume();
  e.running = false;
  // A stop requested while it ran is carried out now.
  if (e.finished) {
    destroyChain(e.current, e.top);
    e.top = e.current = {};
    return;
  }
  if (e.top.done()) {
    if (e.top.promise().error) {
      try {
        std::rethrow_exception(e.top.promise().error);
      } catch (const std::exception& ex) {
        error("routine " + (e.name.empty() ? std::string() : "'" + e.name + "' ") + "of " + ownerLabel(e.owner) +
              " ended: " + ex.what());
      } catch (...) {
        error("routine of " + ownerLabel(e.owner) + " ended by an unknown exception");
      }
    }
    finish(e);
  }
}

// Repeated calls do nothing. A suspended routine loses its frames at once, while its entry stays
// in the list, marked finished, until compact() runs.
void RoutineScheduler::finish(RoutineEntry& e) {
  if (e.finished) return;
  e.finished = true;
  if (e.running) return;  // destroyed by resume() once it returns
  destroyChain(e.current, e.top);
  e.top = e.current = {};
}

void RoutineScheduler::stop(RoutineHandle handle) {
  for (auto& e : entries_) {
    if (e->id == handle.id) finish(*e);
  }
  // During the phase runDue() walks entries_ by index, so removal waits until that loop is over.
  if (!inPhase_) compact();
}

void RoutineScheduler::stopAll(const Component& owner, std::string_view name) {
  for (auto& e : entries_) {
    if (e->owner == &owner && (name.empty() || e->name == name)) finish(*e);
  }
  if (!inPhase_) compact();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  for (const auto& e : entries_) {
    if (e->id == handle.id) return !e->finished;
  }
  return false;
}

size_t RoutineScheduler::count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

void RoutineScheduler::invoke(Component& owner, std::string_view method, double delay) {
  // Negative delays count as 0. The order number breaks ties between calls with equal due times.
  invokes_.push_back({&owner, std::string(method), time_.timePrecise() + std::max(0.0, delay), invokeOrder_++});
}

void RoutineScheduler::cancelInvoke(const Component& owner, std::string_view method) {
  for (auto& i : invokes_) {
    if (i.owner == &owner && (method.empty() || i.method == method)) i.cancelled = true;
  }
}

bool RoutineScheduler::isInvoking(const Component& owner, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& i) {
    return !i.cancelled && i.owner == &owner && (method.empty() || i.method == method);
  });
}

void RoutineScheduler::forget(const Component& owner) {
  stopAll(owner);
  cancelInvoke(owner, {});
}

void RoutineScheduler::compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->finished && !e->running; }),
                 entries_.end());
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& i) { return i.cancelled; }),
                 invokes_.end());
}

void RoutineScheduler::runDue() {
  inPhase_ = true;
  const int frame = time_.frameCount();
  // Routines started during this phase ran already; only those present now are considered.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *entries_[i];
    if (e.finished || e.running || e.suspendedFrame >= frame) continue;
    double now = e.realtime ? time_.unscaledTimePrecise() : time_.timePrecise();
    if (!e.nextFrameOnly && now + 1e-9 < e.resumeAt) continue;
    resume(e);
  }
  // Delayed calls that are due, in order of due time, then of request.
  std::vector<InvokeEntry> due;
  for (auto& inv : invokes_) {
    if (!inv.cancelled && inv.dueAt <= time_.timePrecise() + 1e-9) {
      due.push_back(inv);
      inv.cancelled = true;
    }
  }
  std::sort(due.begin(), due.end(), [](const InvokeEntry& a, const InvokeEntry& b) {
    return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
  });
  inPhase_ = false;
  compact();
  for (auto& inv : due) {
    if (!inv.owner->alive()) continue;
    try {
      if (!inv.owner->callMethod(inv.method)) {
        warn("Trying to invoke method " + std::string(inv.owner->typeName()) + "." + inv.method + " couldn't be called.");
      }
    } catch (const std::exception& ex) {
      error("delayed call " + std::string(inv.owner->typeName()) + "." + inv.method + " on '" + inv.owner->gameObject().name() +
            "' ended: " + ex.what());
    }
  }
}

}  // namespace engine
