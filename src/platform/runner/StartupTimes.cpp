// Start-up milestones on stderr (see StartupTimes.h). Standard library only.
#include "platform/runner/StartupTimes.h"

#include <chrono>
#include <cstdio>
#include <set>
#include <string>

namespace engine::startup {

namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program's static objects are made, before main.
const Clock::time_point kProgramStart = Clock::now();

struct State {
  bool enabled = false;
  std::set<std::string> marked;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void enable() { state().enabled = true; }

void mark(const char* milestone) {
  State& s = state();
  if (!s.enabled || !s.marked.insert(milestone).second) return;
  const Clock::time_point now = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - kProgramStart).count();
  const double steady = std::chrono::duration<double>(now.time_since_epoch()).count();
  std::fprintf(stderr, "startup: %s at %.1f ms (steady clock %.6f s)\n", milestone, ms, steady);
  std::fflush(stderr);
}

}  // namespace engine::startup
