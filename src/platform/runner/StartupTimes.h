// Start-up milestones of a run, printed on stderr when the runner is asked to (--startup-times):
// when the window opened, when the first frame reached it, when the first frame drawn by the
// renderer did. Each line names the milestone and when it came, in milliseconds since the
// program's own code began (its static initialisation, after the dynamic loader) and as a time
// of the steady clock (CLOCK_MONOTONIC on Linux), so that a script that started the process
// can count from the moment it started it (scripts/first_frame.py does).
// Main thread only. Depends on the standard library.
#pragma once

namespace engine::startup {

// Makes mark() print from now on (the runner calls it for --startup-times).
void enable();
// Prints "startup: <milestone> at <ms> ms (steady clock <s> s)" on stderr the first time it is
// called with that milestone, when enabled; nothing otherwise.
void mark(const char* milestone);

}  // namespace engine::startup
