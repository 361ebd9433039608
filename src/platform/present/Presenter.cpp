// Drawing a World with the GL renderer (see Presenter.h).
#include "platform/present/Presenter.h"

#include <algorithm>
#include <chrono>

#include <utility>

#include <SDL.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/input/SdlRumble.h"
#include "platform/log/Log.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/GlContext.h"
#include "platform/render/Png.h"
#include "platform/runner/Runner.h"
#include "platform/runner/StartupTimes.h"
#include "platform/ui/UiSystem.h"

namespace engine {

render::RendererOptions Presenter::gameOptions() {
  // A game frame is mostly things that stand still (pitch, markings, stands, crowd): merged,
  // and drawn once while the camera stays.
  render::RendererOptions options;
  options.mergeStill = true;
  options.reuseStillLayer = true;
  options.programCacheFolder = render::programCacheFolder().string();
  options.redrawChanged = true;
  return options;
}

std::optional<std::string> Presenter::init(World& world, const render::RendererOptions& options) {
  std::string err;
  if (!renderer_.ready() && !renderer_.init(&err, options)) return "the renderer could not start: " + err;
  resources_ = cachedResources([this](const render::MeshData& m) { return renderer_.upload(m); },
                               [this](int w, int h, const uint8_t* rgba) { return renderer_.uploadTexture(w, h, rgba); },
                               [this](render::MeshHandle h, const render::MeshData& m) { return renderer_.updateMesh(h, m); },
                               [this](render::MeshHandle h) { renderer_.destroyMesh(h); });
  resources_.ui = [](World& w, std::vector<render::UiItem>& out) { collectUi(w, out); };
  setSpriteTextures(
      world, [this](std::string_view, int w, int h, const uint8_t* rgba) { return renderer_.uploadTexture(w, h, rgba, false); });
  return std::nullopt;
}

void Presenter::build(World& world, render::FrameDesc& frame, bool overlays) {
  buildFrame(world, frame, resources_);
  if (!overlays) return;
  if (!panelText_.empty()) {
    // A dark box in the middle of the screen, a line of text per line, each 30 px high.
    const float lines = static_cast<float>(1 + std::count(panelText_.begin(), panelText_.end(), '\n'));
    const float h = lines * 30.0f + 32.0f, w = kScreenWidth - 48.0f;
    const glm::vec4 box{24.0f, (kScreenHeight - h) * 0.5f, w, h};
    frame.ui.push_back(render::UiRect{box, {0.0f, 0.0f, 0.0f, 0.82f}});
    render::UiText t;
    t.text = panelText_;
    t.rect = {box.x + 20.0f, box.y + 16.0f, box.z - 40.0f, box.w - 32.0f};
    t.alignV = render::AlignV::Middle;
    t.size = 22.0f;
    t.color = {1.0f, 1.0f, 1.0f, 1.0f};
    frame.ui.push_back(std::move(t));
  }
  if (cornerText_.empty()) return;
  render::UiText t;
  t.text = cornerText_;
  t.rect = {8.0f, 6.0f, kScreenWidth - 16.0f, 28.0f};  // bottom-left, clear of the HUD
  t.alignV = render::AlignV::Bottom;
  t.size = 18.0f;
  t.color = {1.0f, 1.0f, 0.6f, 1.0f};
  t.shadow = true;
  frame.ui.push_back(std::move(t));
}

void Presenter::draw(World& world, int width, int height, bool overlays) {
  build(world, frame_, overlays);
  renderer_.render(frame_, width, height);
  drawnWidth_ = width;
  drawnHeight_ = height;
  drawnRevision_ = renderer_.revision();
}

bool Presenter::drawIfChanged(World& world, int width, int height, double now, double untouched) {
  build(world, next_);
  const bool sameSize = width == drawnWidth_ && height == drawnHeight_;
  const bool sameMeshes = renderer_.revision() == drawnRevision_;
  if (next_ == frame_ && sameSize && sameMeshes) return false;
  // Decoration moving on a screen left alone: at a calmer rate.
  if (untouched >= kCalmAfter && now - drawnAt_ < 1.0 / kCalmRate && sameSize && sameMeshes &&
      render::onlyModelsDiffer(frame_, next_))
    return false;
  drawnAt_ = now;
  // The frame drawn last is at hand (and at this size): only what differs is drawn again.
  std::swap(frame_, next_);
  renderer_.render(frame_, width, height, sameSize ? &next_ : nullptr);
  drawnWidth_ = width;
  drawnHeight_ = height;
  drawnRevision_ = renderer_.revision();
  return true;
}

namespace {

// Members are destroyed in reverse order, so the presenter goes while its context still exists.
// The world pointer is only compared, never followed.
struct Offscreen {
  std::unique_ptr<render::OffscreenContext> context;
  std::unique_ptr<Presenter> presenter;
  World* world = nullptr;
};

Offscreen& offscreen() {
  static Offscreen o;
  return o;
}

}  // namespace

std::optional<std::string> renderOffscreen(World& world, int width, int height, std::vector<uint8_t>& rgba) {
  Offscreen& o = offscreen();
  std::string err;
  if (!o.context) {
    o.context = render::OffscreenContext::create(width, height, &err);
    // An existing context is kept, and resize is called only when the size differs.
    if (!o.context) return "no off-screen GL context: " + err;
  } else if ((o.context->width() != width || o.context->height() != height) && !o.context->resize(width, height, &err)) {
    return "the off-screen framebuffer could not be resized: " + err;
  }
  if (!o.context->makeCurrent(&err)) return "the off-screen GL context could not be made current: " + err;
  // init ties a presenter to its world, so another world gets a new presenter while the context is
  // reused.
  if (!o.presenter || o.world != &world) {
    o.presenter = std::make_unique<Presenter>();
    o.world = &world;
    if (auto e = o.presenter->init(world)) {
      // Dropped on failure, so the next call starts over instead of drawing with a presenter that
      // did not start.
      o.presenter.reset();
      return e;
    }
  }
  // The framebuffer has to be bound before draw, which renders into whatever is bound at that
  // moment.
  o.context->bindFramebuffer();
  o.presenter->draw(world, width, height);
  o.presenter->renderer().finish();
  o.context->readPixels(rgba);
  return std::nullopt;
}

std::optional<std::string> writeScreenshot(World& world, const std::filesystem::path& path) {
  std::vector<uint8_t> rgba;
  const int w = static_cast<int>(kScreenWidth), h = static_cast<int>(kScreenHeight);
  if (auto e = renderOffscreen(world, w, h, rgba)) return e;
  if (!render::writePng(path.string(), w, h, rgba)) return "the screenshot could not be written to " + path.string();
  return std::nullopt;
}

void addPresentationHooks(RunHooks& hooks) {
  struct WindowState {
    SDL_GLContext gl = nullptr;
    SDL_Window* window = nullptr;
    std::unique_ptr<Presenter> presenter;
    std::unique_ptr<render::Framebuffer> pictures;  // the window's pictures of another size
    double lastEvent = 0.0;                         // steady-clock seconds of the last frame that followed an event
  };
  auto state = std::make_shared<WindowState>();
  // Headless: off-screen through EGL. In a window: the window's own frame, as drawn.
  hooks.screenshot = [state](World& world, const std::filesystem::path& path) -> std::optional<std::string> {
    if (!state->presenter) return writeScreenshot(world, path);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state->window, &w, &h);
    state->presenter->draw(world, w, h, false);
    state->presenter->renderer().finish();
    // The game's picture only: the letterbox bars are the window's, not the game's.
    const render::Letterbox box = render::letterbox(w, h);
    const std::vector<uint8_t> rgba = render::readFramebuffer(w, h);
    std::vector<uint8_t> picture(static_cast<size_t>(box.width) * static_cast<size_t>(box.height) * 4);
    const int top = h - box.y - box.height;  // rows are top-first
    for (int row = 0; row < box.height; ++row) {
      const auto* from = rgba.data() + (static_cast<size_t>(top + row) * static_cast<size_t>(w) + static_cast<size_t>(box.x)) * 4;
      std::copy(from, from + static_cast<size_t>(box.width) * 4,
                picture.data() + static_cast<size_t>(row) * static_cast<size_t>(box.width) * 4);
    }
    if (!render::writePng(path.string(), box.width, box.height, picture)) {
      return "the screenshot could not be written to " + path.string();
    }
    return std::nullopt;
  };
  // Headless: off-screen through EGL. In a window (and in a browser, which has no off-screen
  // display): drawn by the window's presenter into a framebuffer of the picture's size, then the
  // window's own framebuffer is bound again; its next frame is drawn afresh.
  hooks.picture = [state](World& world, int width, int height, std::vector<uint8_t>& rgba) -> std::optional<std::string> {
    if (!state->presenter) return renderOffscreen(world, width, height, rgba);
    std::string err;
    if (!state->pictures || state->pictures->width() != width || state->pictures->height() != height) {
      state->pictures.reset();
      state->pictures = render::Framebuffer::create(width, height, &err);
      if (!state->pictures) return err;
    }
    state->pictures->bind();
    state->presenter->draw(world, width, height, false);
    state->presenter->renderer().finish();
    state->pictures->readPixels(rgba);
    render::Framebuffer::bindDefault();
    return std::nullopt;
  };
  hooks.beforeWindow = []() -> std::optional<std::string> {
    std::string err;
    if (!render::requestSdlGlesAttributes(&err)) return err;
    return std::nullopt;
  };
  hooks.createWindowRenderer = [state](void* window, World& world) -> std::optional<std::string> {
    auto* win = static_cast<SDL_Window*>(window);
    state->window = win;
    state->gl = SDL_GL_CreateContext(win);
    if (!state->gl) return std::string("no OpenGL ES 3 context for the window: ") + SDL_GetError();
    SDL_GL_MakeCurrent(win, state->gl);
    SDL_GL_SetSwapInterval(1);
    std::string err;
    if (!render::checkCurrentContext(&err)) return err;
    // The window shows black at once, while the renderer starts and the first frame is drawn
    // (about 60 ms more on llvmpipe). Black, not the camera's sky: the start scene's first frame
    // is its black splash over the whole screen, and black is the letterbox bars' colour.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(win, &w, &h);
    render::clearView(std::nullopt, w, h);
    SDL_GL_SwapWindow(win);
    startup::mark("first frame presented");
    state->presenter = std::make_unique<Presenter>();
    return state->presenter->init(world);
  };
  // A window has sound: a real device replaces the silent one of headless runs, before the
  // start scene's sources begin to play. And the device's rumble, where it has one.
  hooks.beforeStart = [](World& world, bool headless) {
    if (headless) return;
    setAudioDevice(world, std::make_unique<audio::AudioDevice>(false));
    setHaptics(world, openDeviceHaptics());
  };
  hooks.appActive = [](World& world, bool active) { audioOf(world).setAway(!active); };
  hooks.renderFrame = [state](World& world, void* window, int w, int h, bool mustPresent) {
    if (!state->presenter) return false;
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (mustPresent) state->lastEvent = now;
    if (mustPresent) state->presenter->draw(world, w, h);
    else if (!state->presenter->drawIfChanged(world, w, h, now, now - state->lastEvent)) return false;
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window));
    return true;
  };
  hooks.cornerText = [state](const std::string& text) {
    if (state->presenter) state->presenter->setCornerText(text);
  };
  hooks.panelText = [state](const std::string& text) {
    if (state->presenter) state->presenter->setPanelText(text);
  };
  hooks.destroyWindowRenderer = [state]() {
    state->pictures.reset();
    state->presenter.reset();
    if (state->gl) SDL_GL_DeleteContext(state->gl);
    state->gl = nullptr;
  };
}

}  // namespace engine
