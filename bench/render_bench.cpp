// Benchmarks of the renderer: one off-screen 480 x 800 frame of a representative level (pitch
// with markings, a goal with a see-through net, the football, a few boxes, a UI bar with a
// label and a button), timed up to glFinish without reading pixels back; then the same frame
// under other shadow settings, and the cost of a read-back for screenshots.
//
// Run on one core of the software renderer as well as with its default threads:
//   LP_NUM_THREADS=1 build/football_bench --benchmark_filter=Render
//   build/football_bench --benchmark_filter=Render
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/GameMeshes.h"
#include "platform/render/GlContext.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MipLevels.h"
#include "platform/render/Renderer.h"

namespace {

using namespace engine::render;

glm::mat4 trs(glm::vec3 t, glm::vec3 s = glm::vec3(1.0f)) { return glm::scale(glm::translate(glm::mat4(1.0f), t), s); }

glm::quat lookRotation(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 f = glm::normalize(to - from);
  const glm::vec3 r = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
  return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

struct Scene {
  std::unique_ptr<OffscreenContext> ctx;
  Renderer renderer;
  FrameDesc frame;
  std::string error;
};

// Builds the level frame: the goal at z = 20 with the ball at the penalty spot, seen from
// behind and above the ball as the game's camera sees it.
std::unique_ptr<Scene> makeScene(const RendererOptions& options) {
  auto s = std::make_unique<Scene>();
  s->ctx = OffscreenContext::create(480, 800, &s->error);
  if (!s->ctx || !s->renderer.init(&s->error, options)) return s;
  Renderer& r = s->renderer;
  const MeshHandle plane = r.upload(makePlane(50.0f, 70.0f, 8));
  const MeshHandle box = r.upload(makeBox());
  const MeshHandle post = r.upload(makeCylinder(16, 0.5f, 1.0f));
  const MeshHandle ball = r.upload(game::makeFootball());
  const MeshHandle quad = r.upload(makeQuad());

  FrameDesc& f = s->frame;
  f.camera.position = {0.0f, 3.2f, 3.5f};
  f.camera.rotation = lookRotation(f.camera.position, {0.0f, 0.8f, 20.0f});
  f.lightDir = {0.35f, -1.0f, 0.45f};
  f.draws.push_back({plane, trs({0.0f, 0.0f, 10.0f}), {glm::vec4(0.22f, 0.58f, 0.22f, 1.0f)}, false});
  // Markings: thin white boxes just above the grass.
  const Material white{glm::vec4(0.95f, 0.95f, 0.95f, 1.0f)};
  auto line = [&](glm::vec3 centre, glm::vec3 size) { f.draws.push_back({box, trs(centre, size), white, false}); };
  line({0.0f, 0.01f, 20.0f}, {40.0f, 0.02f, 0.12f});   // goal line
  line({-20.0f, 0.01f, 0.0f}, {0.12f, 0.02f, 40.0f});  // touchlines
  line({20.0f, 0.01f, 0.0f}, {0.12f, 0.02f, 40.0f});
  line({0.0f, 0.01f, 3.5f}, {40.3f, 0.02f, 0.12f});  // penalty area
  line({-20.15f, 0.01f, 11.75f}, {0.12f, 0.02f, 16.5f});
  line({20.15f, 0.01f, 11.75f}, {0.12f, 0.02f, 16.5f});
  line({0.0f, 0.01f, 14.5f}, {18.3f, 0.02f, 0.12f});  // goal area
  line({-9.15f, 0.01f, 17.25f}, {0.12f, 0.02f, 5.5f});
  line({9.15f, 0.01f, 17.25f}, {0.12f, 0.02f, 5.5f});
  line({0.0f, 0.01f, 9.0f}, {0.16f, 0.02f, 0.16f});  // penalty spot
  // The goal: posts and crossbar, a see-through net behind.
  const Material postMat{glm::vec4(1.0f)};
  f.draws.push_back({post, trs({-3.66f, 1.22f, 20.0f}, {0.12f, 2.44f, 0.12f}), postMat, true});
  f.draws.push_back({post, trs({3.66f, 1.22f, 20.0f}, {0.12f, 2.44f, 0.12f}), postMat, true});
  f.draws.push_back({post,
                     glm::rotate(trs({0.0f, 2.44f, 20.0f}), glm::radians(90.0f), {0, 0, 1}) *
                         glm::scale(glm::mat4(1.0f), {0.12f, 7.44f, 0.12f}),
                     postMat, true});
  Material net{glm::vec4(0.9f, 0.9f, 0.95f, 0.35f)};
  net.doubleSided = true;
  f.draws.push_back({quad, trs({0.0f, 1.22f, 22.0f}, {7.32f, 2.44f, 1.0f}), net, false});
  f.draws.push_back({quad,
                     glm::rotate(trs({-3.66f, 1.22f, 21.0f}), glm::radians(90.0f), {0, 1, 0}) *
                         glm::scale(glm::mat4(1.0f), {2.0f, 2.44f, 1.0f}),
                     net, false});
  f.draws.push_back(
      {quad,
       glm::rotate(trs({3.66f, 1.22f, 21.0f}), glm::radians(90.0f), {0, 1, 0}) * glm::scale(glm::mat4(1.0f), {2.0f, 2.44f, 1.0f}),
       net, false});
  f.draws.push_back(
      {quad,
       glm::rotate(trs({0.0f, 2.44f, 21.0f}), glm::radians(90.0f), {1, 0, 0}) * glm::scale(glm::mat4(1.0f), {7.32f, 2.0f, 1.0f}),
       net, false});
  // The ball on the spot and a wall of defenders (boxes).
  Material leather;
  leather.vertexColors = true;
  f.draws.push_back({ball, trs({0.0f, 0.11f, 9.0f}, glm::vec3(0.22f)), leather, true});
  for (int i = 0; i < 4; ++i) {
    f.draws.push_back({box,
                       trs({-1.2f + 0.8f * static_cast<float>(i), 0.9f, 14.0f}, {0.6f, 1.8f, 0.4f}),
                       {glm::vec4(0.15f, 0.25f, 0.8f, 1.0f)},
                       true});
  }
  // UI: a bar with the level's name, a progress fill and a button.
  f.ui = {
      UiRect{{0.0f, 740.0f, 480.0f, 60.0f}, {0.0f, 0.0f, 0.0f, 0.55f}},
      UiText{"Level 7", {16.0f, 740.0f, 200.0f, 60.0f}, 28.0f, {1, 1, 1, 1}, AlignH::Left, AlignV::Middle, true},
      UiRect{{300.0f, 755.0f, 160.0f, 30.0f}, {1.0f, 0.8f, 0.1f, 1.0f}, 0, 0.4f, FillMethod::Horizontal},
      UiRect{{180.0f, 40.0f, 120.0f, 48.0f}, {0.1f, 0.6f, 0.2f, 1.0f}},
      UiText{"Pause", {180.0f, 40.0f, 120.0f, 48.0f}, 24.0f, {1, 1, 1, 1}, AlignH::Center, AlignV::Middle, true},
  };
  return s;
}

void skipWithReason(benchmark::State& state, const std::string& reason) {
  std::string message = "no off-screen renderer: ";
  message.append(reason);
  state.SkipWithError(message.c_str());
}

void runFrames(benchmark::State& state, const RendererOptions& options) {
  auto s = makeScene(options);
  if (!s->renderer.ready()) {
    skipWithReason(state, s->error);
    return;
  }
  s->renderer.render(s->frame, 480, 800);  // first frame builds programs and text
  s->renderer.finish();
  for (auto _ : state) {
    s->renderer.render(s->frame, 480, 800);
    s->renderer.finish();
  }
  state.counters["draws"] = s->renderer.stats().drawCalls;
}

void BM_RenderFrame480x800(benchmark::State& state) { runFrames(state, RendererOptions{}); }
BENCHMARK(BM_RenderFrame480x800)->Unit(benchmark::kMillisecond)->UseRealTime();

// The shadow choices: none, blobs, or a map of the given size with 1 or 4 PCF taps.
void BM_RenderFrameShadows(benchmark::State& state) {
  RendererOptions o;
  const int64_t map = state.range(0);
  o.shadows = map < 0 ? ShadowMode::Blob : map == 0 ? ShadowMode::None : ShadowMode::Map;
  if (map > 0) o.shadowMapSize = static_cast<int>(map);
  o.pcfTaps = static_cast<int>(state.range(1));
  runFrames(state, o);
}
// map: -1 = blob shadows, 0 = none, else the map's size in texels.
BENCHMARK(BM_RenderFrameShadows)
    ->ArgNames({"map", "taps"})
    ->Args({0, 1})
    ->Args({-1, 1})
    ->Args({512, 1})
    ->Args({1024, 1})
    ->Args({1024, 4})
    ->Args({2048, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The night's floodlights: blob shadows of the main light and of `range(0)` shadow-only lights
// from the corners of the pitch (four at night), so every caster has that many faint blobs more.
void BM_RenderFrameFloodlightShadows(benchmark::State& state) {
  RendererOptions o;
  o.shadows = ShadowMode::Blob;
  auto s = makeScene(o);
  if (!s->renderer.ready()) {
    skipWithReason(state, s->error);
    return;
  }
  const glm::vec3 corners[4] = {{0.6f, -0.4f, -0.7f}, {-0.6f, -0.4f, -0.7f}, {0.6f, -0.5f, 0.6f}, {-0.6f, -0.5f, 0.6f}};
  for (int64_t i = 0; i < state.range(0); ++i) s->frame.extraShadows.push_back({corners[i % 4], 0.4f});
  s->renderer.render(s->frame, 480, 800);
  s->renderer.finish();
  for (auto _ : state) {
    s->renderer.render(s->frame, 480, 800);
    s->renderer.finish();
  }
}
BENCHMARK(BM_RenderFrameFloodlightShadows)->ArgName("lights")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// A screenshot's extra cost: reading the frame back (rows flipped top-first).
void BM_RenderReadPixels480x800(benchmark::State& state) {
  auto s = makeScene(RendererOptions{});
  if (!s->renderer.ready()) {
    skipWithReason(state, s->error);
    return;
  }
  s->renderer.render(s->frame, 480, 800);
  for (auto _ : state) benchmark::DoNotOptimize(s->renderer.readPixels(480, 800));
}
BENCHMARK(BM_RenderReadPixels480x800)->Unit(benchmark::kMillisecond);

// The mip levels of a texture made on the CPU, as the renderer does on llvmpipe (MipLevels.h;
// with this processor's rounding),
// for a square picture of the given side (512: the stands' and the net's; 128: a sprite).
void BM_MipLevelsOnTheCpu(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  std::vector<uint8_t> rgba(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
  for (auto _ : state)
    benchmark::DoNotOptimize(mipLevels(side, side, rgba.data(), llvmpipeRounding().value_or(LerpRounding::Nearest)));
}
BENCHMARK(BM_MipLevelsOnTheCpu)->ArgName("side")->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace
