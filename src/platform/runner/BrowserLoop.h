// The runner's loop in the browser build (docs/web.md): the page owns the thread, so the loop
// gives it back between frames. Asyncify unwinds the runner's loop at these calls and rewinds
// it when the browser calls back; only the functions on that direct path are instrumented,
// so nothing reached through a function pointer or a virtual call may be on the stack then.
// With exceptions on, a call from a function that has destructors to run (or is noexcept)
// is made through a JavaScript wrapper unless the callee is noexcept: every function on the
// path is (main -> engine::run -> the runner's loops -> these), and the .cpp is compiled
// without exceptions, so that these make plain calls into the page too.
// Depends on Emscripten (the .cpp only). Declared only in the browser build.
#pragma once

#if defined(__EMSCRIPTEN__)

namespace engine::browser {

// Returns at the browser's next animation frame. While the page is hidden the browser shows
// no frame, so the game stands still (the page also suspends its sound then); true when the
// page was hidden since the last call, so that the frame after it takes no long step.
bool waitForAnimationFrame() noexcept;
// Gives the page a turn (its console, its timers) about every 50 ms of a headless run, which
// otherwise never returns to it; frames themselves are not paced.
void yieldSometimes() noexcept;
// Tells the page that the run ended with this exit code (it shows why, and the tests read it).
void runEnded(int exitCode) noexcept;

}  // namespace engine::browser

#endif  // __EMSCRIPTEN__
