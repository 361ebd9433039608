// What an extra moving body costs a windowed frame: "Level 6" with N more balls and boxes that
// bounce in front of the goal, drawn into a real SDL window through the game's own presentation
// hooks (the frame built, rendered and swapped), one tick of 1/60 s and one frame an iteration.
// The time is the whole process's CPU time (main thread and rasterizer threads), so run it on
// one core: `scripts/perf-bodies` starts Xvfb when there is no display, pins the process with
// taskset and prints the cost per body. Skipped without a display.
// Depends on the scenes folder, SDL's video and the presenter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/present/Presenter.h"
#include "platform/runner/Runner.h"

#include "BenchScene.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;

// On the pitch in front of the goal of "Level 6" (its pitch centred on x = -0.65, the goal line
// at z = -2), in rows of twelve half a metre apart, balls and boxes by turns, each kind in one
// colour.
glm::vec3 bodyStart(int i) { return {-0.65f + 0.5f * float(i % 12 - 6), 0.4f, -4.0f - 0.5f * float(i / 12)}; }
glm::vec3 relaunchVelocity(int i) { return {0.25f * float(i % 3 - 1), 3.5f + 0.3f * float(i % 4), 0.2f * float(i % 5 - 2)}; }

// A body that lies on the ground is thrown up again at once, so that none ever stands still
// (what stands still for half a second goes into the renderer's still layer).
void relaunchResting(const std::vector<Rigidbody*>& bodies) {
  for (size_t i = 0; i < bodies.size(); ++i) {
    Rigidbody* rb = bodies[i];
    if (glm::length(rb->velocity()) < 0.1f && rb->transform().position().y < 0.6f) rb->setVelocity(relaunchVelocity(int(i)));
  }
}

std::vector<Rigidbody*> addBodies(World& world, int count) {
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < count; ++i) {
    auto& o = world.createObject("Extra Body " + std::to_string(i));
    o.transform().setPosition(bodyStart(i));
    o.transform().setLocalScale(glm::vec3(0.3f));
    auto& look = o.addComponent<MeshRenderer>();
    if (i % 2) {
      look.mesh = "box";
      look.color = {0.95f, 0.75f, 0.2f, 1.0f};
      o.addComponent<BoxCollider>();
    } else {
      look.mesh = "sphere";
      look.color = {0.85f, 0.2f, 0.2f, 1.0f};
      o.addComponent<SphereCollider>();
    }
    bodies.push_back(&o.addComponent<Rigidbody>());
    world.physics().refresh(o);
  }
  return bodies;
}

void BM_WindowedFrameWithBodies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY (scripts/perf-bodies starts Xvfb)");
    return;
  }
  bench_support::BenchScene scene;
  if (!scene.load(state, "Level 6")) return;
  World& world = scene.world;
  std::vector<Rigidbody*> bodies = addBodies(world, count);

  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError((std::string("no SDL video: ") + SDL_GetError()).c_str());
    return;
  }
  RunHooks hooks;
  addPresentationHooks(hooks);
  if (auto err = hooks.beforeWindow()) {
    state.SkipWithError(err->c_str());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bodies", 0, 0, 480, 800, SDL_WINDOW_OPENGL);
  std::optional<std::string> err = window ? hooks.createWindowRenderer(window, world)
                                          : std::optional<std::string>(std::string("no window: ") + SDL_GetError());
  if (err) {
    state.SkipWithError(err->c_str());
  } else {
    int frames = 0;
    auto frame = [&] {
      ++frames;
      relaunchResting(bodies);
      world.tick(kDt);
      for (SDL_Event ev; SDL_PollEvent(&ev);) {
      }
      // As the window's loop does: a frame that looks as the last one is not presented.
      hooks.renderFrame(world, window, 480, 800, frames == 1);
    };
    // The first frames upload the meshes and texts; half a second later what stands still is in
    // the still layer.
    for (int i = 0; i < 40; ++i) frame();
    for (auto _ : state) frame();
    // FOOTBALL_BENCH_PNG=DIR keeps a picture of the timed scene as DIR/bodies-N.png.
    if (const char* dir = std::getenv("FOOTBALL_BENCH_PNG")) {
      if (auto e = hooks.screenshot(world, std::string(dir) + "/bodies-" + std::to_string(count) + ".png"))
        state.SkipWithError(e->c_str());
    }
    state.counters["bodies"] = count;
  }
  if (hooks.destroyWindowRenderer) hooks.destroyWindowRenderer();
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_WindowedFrameWithBodies)
    ->ArgName("bodies")
    ->Arg(0)
    ->Arg(36)
    ->Arg(144)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace
