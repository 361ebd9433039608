// The runner's loop in the browser build (see BrowserLoop.h): the page's side is web/page.js.
#if defined(__EMSCRIPTEN__)

#include "platform/runner/BrowserLoop.h"

#include <emscripten.h>

// clang-format off
EM_ASYNC_JS(int, football_wait_for_animation_frame, (), {
  // How long the frame that ends here took, from the animation frame that started it.
  if (Module.footballFrameStart !== undefined && Module.onFrameTime) {
    Module.onFrameTime(performance.now() - Module.footballFrameStart);
  }
  const hiddenBefore = Module.footballHiddenCount || 0;
  await new Promise((resolve) => requestAnimationFrame(resolve));
  Module.footballFrameStart = performance.now();
  return (Module.footballHiddenCount || 0) !== hiddenBefore ? 1 : 0;
});

EM_JS(void, football_run_ended, (int code), {
  if (Module.onRunEnded) Module.onRunEnded(code);
});
// clang-format on

namespace engine::browser {

bool waitForAnimationFrame() noexcept { return football_wait_for_animation_frame() != 0; }

void yieldSometimes() noexcept {
  static double last = 0.0;
  const double now = emscripten_get_now();
  if (now - last < 50.0) return;
  emscripten_sleep(0);
  last = emscripten_get_now();
}

void runEnded(int exitCode) noexcept { football_run_ended(exitCode); }

}  // namespace engine::browser

#endif  // __EMSCRIPTEN__
