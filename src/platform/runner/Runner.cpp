// The runner (see Runner.h and docs/runner.md): command line, scenes folder, preference store,
// the headless frame loop, and a small SDL2 window shell (its input: WindowInput.h).
// Depends on the World, SceneLibrary and SceneManager, PrefStore, the command line, the input
// script player, the window's input (WindowInput.h), web pages (WebPage.h), the letterbox maths
// of the renderer's plain data, the debug log, and SDL2 (windowed runs; SDL_GetBasePath where the
// system does not name the executable).
#include "platform/runner/Runner.h"

#include <SDL.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ads/TestAdNetwork.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipCache.h"
#include "platform/core/World.h"
#include "platform/files/Download.h"
#include "platform/files/UserFile.h"
#include "platform/input/Input.h"
#include "platform/lang/Language.h"
#include "platform/lang/SystemLocales.h"
#include "platform/log/Log.h"
#include "platform/log/RunLog.h"
#include "platform/net/Network.h"
#include "platform/present/GifWriter.h"
#include "platform/present/InRunClip.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/RenderTypes.h"
#include "platform/runner/BodyTrace.h"
#include "platform/runner/CommandLine.h"
#include "platform/runner/InputScript.h"
#include "platform/runner/OptionTable.h"
#include "platform/runner/ReplayPlayback.h"
#include "platform/runner/ReplayRecorder.h"
#include "platform/runner/ReplayWindow.h"
#include "platform/runner/StartupTimes.h"
#include "platform/runner/UserFolders.h"
#include "platform/runner/WebPage.h"
#include "platform/runner/WindowInput.h"
#include "platform/runner/WindowPlacement.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#if defined(__EMSCRIPTEN__)
#include "platform/runner/BrowserLoop.h"
#endif
#include "platform/ui/SaveNotice.h"

namespace engine {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr double kDefaultHeadlessDuration = 60.0;
constexpr double kTimeEpsilon = 1e-6;  // summed frame times round a little

// --gif: the shared clip's shape (InRunClip.h), every 6th frame of 60 a second.
constexpr int kGifFrames = kSharedClip.frames;
constexpr int kGifFrameStep = kSharedClip.frameCentiseconds * 60 / 100;
constexpr int kGifWidth = kSharedClip.width, kGifHeight = kSharedClip.height;
constexpr std::uintmax_t kGifMaxBytes = kSharedClip.maxBytes;

#if defined(__EMSCRIPTEN__)
constexpr bool kBrowser = true;  // a page: no second process of the game can be started
#else
constexpr bool kBrowser = false;
#endif

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitRunError = 3;
constexpr int kExitUnsaved = 4;  // the run ended with progress the store could not write

// While the store holds values its file does not, it is asked to write them this often (of
// unscaled time), so that they reach the disk once it takes writes again, even if the game
// writes nothing more.
constexpr double kSaveRetrySeconds = 5.0;

#if defined(__ANDROID__)
// The scenes are packaged in the APK as assets/scenes (docs/android.md): no folder to look for.
DataFiles sceneFiles(const RunHooks&) { return DataFiles::packaged("scenes"); }

// The store's folder: the app's private one (/data/data/<package>/files/...), kept across
// updates and removed with the app; empty when SDL cannot name it.
std::filesystem::path dataFolder(const RunOptions& o, const AppIdentity& app) {
  if (o.dataDir) return *o.dataDir;
  if (char* pref = SDL_GetPrefPath(app.organisation.c_str(), app.name.c_str())) {
    std::filesystem::path dir(pref);
    SDL_free(pref);
    return dir;
  }
  return {};
}

// An app's stdout goes to no terminal on a phone.
bool stdoutIsTerminal() { return false; }
#else
// In a browser stdout is the page's console, where the full log belongs.
bool stdoutIsTerminal() {
#if defined(__EMSCRIPTEN__)
  return false;
#else
  return ::isatty(STDOUT_FILENO) == 1;
#endif
}

std::optional<std::string> envVar(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}

// The folder of the executable, empty when it cannot be named. On Linux the system names it
// (/proc/self/exe, as SDL itself reads it): asking SDL would load SDL2 and the libraries it
// links, most of a headless start, in a run that needs nothing else of it.
std::filesystem::path executableFolder() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.is_absolute()) return exe.parent_path();
#endif
  if (char* base = SDL_GetBasePath()) {
    const std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
  }
  return {};
}

// The scenes folder: the variable's, then beside the executable, then the installed one, then
// the source tree's.
std::filesystem::path scenesFolder(const RunHooks& hooks) {
  if (!hooks.app.scenesDirVariable.empty()) {
    if (auto env = envVar(hooks.app.scenesDirVariable.c_str())) return *env;
  }
  if (const std::filesystem::path exeDir = executableFolder(); !exeDir.empty()) {
    // Beside the executable (a copied build), then where `cmake --install` puts them.
    for (const auto& next : {exeDir / "scenes", exeDir / ".." / "share" / hooks.app.name / "scenes"}) {
      std::error_code ec;
      if (std::filesystem::is_directory(next, ec)) return next.lexically_normal();
    }
  }
  return hooks.builtInScenesDir;
}

DataFiles sceneFiles(const RunHooks& hooks) { return DataFiles::folder(scenesFolder(hooks)); }

// The folder of the store: $XDG_DATA_HOME/<game>, else ~/.local/share/<game>; empty when there
// is no per-user folder to be had.
std::filesystem::path dataFolder(const RunOptions& o, const AppIdentity& app) {
  if (o.dataDir) return *o.dataDir;
  if (auto xdg = envVar("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
    return std::filesystem::path(*xdg) / app.name;
  }
  if (auto home = envVar("HOME")) return std::filesystem::path(*home) / ".local" / "share" / app.name;
  return {};
}
#endif

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "'" : ", '") + n + "'";
  return out.empty() ? "(none)" : out;
}

std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g s", s);
  return buf;
}

// What every frame does, windowed or headless: the script, the tick, the screenshot, the end.
class Session {
 public:
  Session(World& world, const RunOptions& options, const RunHooks& hooks, ScriptPlayer* player, BodyTrace* trace,
          ReplayRecorder* recorder, ReplayPlayback* playback)
      : world_(world),
        options_(options),
        hooks_(hooks),
        player_(player),
        trace_(trace),
        recorder_(recorder),
        playback_(playback) {}

  // Runs one frame of `dt` seconds; false when the run ends (see exitCode()).
  bool frame(float dt) {
    if (playback_) dt = playback_->beforeFrame(world_.input());
    if (recorder_) recorder_->beforeFrame(dt);
    double frameTime = world_.time().unscaledTimePrecise() + dt;
    bool last = false;
    if (player_) {
      if (auto err = player_->beforeFrame(world_, frameTime)) return fail(*err);
      last = player_->quitReached();
    }
    world_.tick(dt);
    if (playback_) {
      playback_->afterFrame();
      last = last || playback_->finished();
    }
    if (recorder_) recorder_->afterFrame(world_.scenes().activeSceneName());
    if (trace_) trace_->frame(world_);
    double now = world_.time().unscaledTimePrecise();
    retrySaving(now);
    if (options_.gifFile && now + kTimeEpsilon >= options_.gifFrom && !gifWritten_) {
      if (gifTicks_++ % kGifFrameStep == 0) {
        std::vector<uint8_t> rgba;
        if (auto err = hooks_.picture(world_, kGifWidth, kGifHeight, rgba)) return fail("the GIF's frame failed: " + *err);
        gif_.rgba.push_back(std::move(rgba));
      }
      if (static_cast<int>(gif_.rgba.size()) >= kGifFrames) {
        writeGifNow();
        return false;  // the picture is done, and so is the run
      }
    }
    if (options_.screenshotFile && !screenshotTaken_ && now + kTimeEpsilon >= options_.screenshotAt) {
      screenshotTaken_ = true;
      if (auto err = hooks_.screenshot(world_, *options_.screenshotFile)) {
        return fail("the screenshot " + options_.screenshotFile->string() + " failed: " + *err);
      }
      if (options_.headless) world_.endDrawnFrames();  // the only frame it draws is taken
    }
    if (world_.quitRequested()) {
      char at[32];
      std::snprintf(at, sizeof at, "%.2f", now);
      note(std::string("the game quit at ") + at + " s");
      return false;
    }
    if (last) return false;
    if (options_.duration && now + kTimeEpsilon >= *options_.duration) return false;
    return true;
  }

  // After the last frame: a screenshot that was never reached, or a trace that could not be
  // written whole, is a run error.
  void finish() {
    if (recorder_) recorder_->finish();
    if (options_.gifFile && !gifWritten_ && exitCode_ == kExitOk) {
      if (gif_.rgba.empty()) {
        fail("the run ended at " + seconds(world_.time().unscaledTimePrecise()) + ", before the GIF's start " +
             seconds(options_.gifFrom));
      } else {
        writeGifNow();
      }
    }
    if (trace_ && !trace_->close() && exitCode_ == kExitOk) {
      fail("cannot write the body trace " + options_.traceBodiesFile->string());
    }
    if (exitCode_ == kExitOk && options_.screenshotFile && !screenshotTaken_) {
      fail("the run ended at " + seconds(world_.time().unscaledTimePrecise()) + ", before the screenshot time " +
           seconds(options_.screenshotAt));
    }
  }

  bool fail(const std::string& message) {
    error(message);
    exitCode_ = kExitRunError;
    return false;
  }
  int exitCode() const { return exitCode_; }
  // The GIF's frames so far, written to --gif; false (a run error) when it cannot be.
  bool writeGifNow() {
    gifWritten_ = true;
    gif_.width = kGifWidth;
    gif_.height = kGifHeight;
    gif_.delayCentiseconds = kSharedClip.frameCentiseconds;
    if (auto err = writeGif(gif_, *options_.gifFile, kGifMaxBytes))
      return fail("the GIF " + options_.gifFile->string() + ": " + *err);
    return true;
  }
  // A playback that has not reached its level's first frame: a window need not draw or wait.
  bool catchingUp() const { return playback_ && playback_->beforeLevel(); }
  bool playingBack() const { return playback_ != nullptr; }

 private:
  // Every kSaveRetrySeconds while the store's file is behind its memory.
  void retrySaving(double now) {
    PrefStore& store = world_.prefs();
    if (!store.unsaved()) {
      retryAt_.reset();
    } else if (!retryAt_) {
      retryAt_ = now + kSaveRetrySeconds;
    } else if (now + kTimeEpsilon >= *retryAt_) {
      retryAt_ = store.retrySave() ? std::nullopt : std::optional<double>(now + kSaveRetrySeconds);
    }
  }

  World& world_;
  const RunOptions& options_;
  const RunHooks& hooks_;
  ScriptPlayer* player_;
  BodyTrace* trace_;
  ReplayRecorder* recorder_;
  ReplayPlayback* playback_;
  bool screenshotTaken_ = false;
  GifFrames gif_;
  int gifTicks_ = 0;
  bool gifWritten_ = false;
  int exitCode_ = kExitOk;
  std::optional<double> retryAt_;  // the next try to save what the store could not write
};

void runHeadless(Session& session) noexcept {
  while (session.frame(kHeadlessFrame)) {
#if defined(__EMSCRIPTEN__)
    browser::yieldSometimes();
#endif
  }
}

// --- the window ---

// Without a renderer: the logical screen dark green, the bars black.
void fillWindow(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  render::Letterbox box = render::letterbox(surface->w, surface->h);
  SDL_Rect r{box.x, surface->h - box.y - box.height, box.width, box.height};
  SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, 24, 70, 34));
  SDL_UpdateWindowSurface(window);
}

// The --show-fps line: over each half second, the frames presented per second and the mean time
// a tick and its frame took (not counting the wait for the next one).
class FpsMeter {
 public:
  using Clock = std::chrono::steady_clock;
  void frame(Clock::time_point start, Clock::time_point end, bool presented,
             const std::function<void(const std::string&)>& show) {
    if (since_ == Clock::time_point{}) since_ = start;
    busy_ += std::chrono::duration<double>(end - start).count();
    ++ticks_;
    if (presented) ++presented_;
    const double span = std::chrono::duration<double>(end - since_).count();
    if (span < 0.5) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.0f fps  %.2f ms", presented_ / span, 1000.0 * busy_ / ticks_);
    show(text);
    since_ = end;
    busy_ = 0.0;
    ticks_ = presented_ = 0;
  }

 private:
  Clock::time_point since_{};
  double busy_ = 0.0;
  int ticks_ = 0, presented_ = 0;
};

// The user's pictures folder, made when missing; empty (with a warning naming `what` it was
// for) when there is none to be had.
std::filesystem::path madePicturesFolder(const std::string& what) {
  const std::filesystem::path folder = picturesFolder();
  std::error_code ec;
  if (folder.empty() || (std::filesystem::create_directories(folder, ec), !std::filesystem::is_directory(folder, ec))) {
    warn("no pictures folder for " + what + " (neither $XDG_CONFIG_HOME/user-dirs.dirs nor $HOME names one)");
    return {};
  }
  return folder;
}

// F12: the game's picture into the user's pictures folder; the terminal is told where.
void saveScreenshot(World& world, const RunHooks& hooks) {
  if (!hooks.screenshot) {
    warn("screenshots need the renderer, and this build has none");
    return;
  }
  const std::filesystem::path folder = madePicturesFolder("the screenshot");
  if (folder.empty()) return;
  const std::filesystem::path file = newPictureFile(folder, hooks.app.name, static_cast<long long>(std::time(nullptr)));
  if (auto err = hooks.screenshot(world, file)) {
    warn("the screenshot failed: " + *err);
    return;
  }
  notice("screenshot saved as " + file.string());
}

// The display's usable area (the screen less panels and taskbars), or its whole bounds, or the
// logical screen's size when SDL can tell neither.
ScreenRect usableArea() {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(0, &r) == 0 || SDL_GetDisplayBounds(0, &r) == 0) return {r.x, r.y, r.w, r.h};
  return {0, 0, static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight)};
}

// The window's first size, place and mode: asked for, else remembered (when it still fits),
// else fitted to the display (WindowPlacement.h).
struct WindowStart {
  ScreenRect rect;
  bool fullscreen = false;
};

WindowStart windowStart(const RunOptions& options, const std::optional<WindowSettings>& remembered) {
  const ScreenRect usable = usableArea();
  WindowStart start;
  if (options.windowWidth) {
    start.rect = placedWindow(usable, *options.windowWidth, *options.windowHeight);
  } else if (remembered && fitsIn(usable, remembered->width, remembered->height)) {
    start.rect = placedWindow(usable, remembered->width, remembered->height);
  } else {
    start.rect = fittedWindow(usable);
  }
  start.fullscreen = options.fullscreen || (!options.windowWidth && remembered && remembered->fullscreen);
  return start;
}

// The keys of a window, as F1 lists them.
constexpr const char* kKeyList = shown(
    "Esc  back\n"
    "P or Space  pause / resume\n"
    "M  sound on / off\n"
    "F11 or Alt+Enter  full screen\n"
    "F12  screenshot\n"
    "F1  show / hide these keys");

// A game window and what belongs to it: the renderer made for it and its settings file.
struct GameWindow {
  SDL_Window* window = nullptr;
  bool rendererMade = false;
  WindowSettings settings;
  std::filesystem::path settingsFile;  // empty without a data folder
};

// The end of a windowed run on a desktop: once the window's settings are saved, the store written
// and the logs flushed, the process ends at once (_exit) and leaves the window, its GL context,
// the audio device and SDL to the system, which takes them down with the process: closing them
// one by one took 40-110 ms after the last frame, most of it the audio device's shutting. Builds
// with sanitizers take everything down one by one, so that their leak and thread checks see a
// whole teardown; so do the phone and the browser, whose processes the system ends itself.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FOOTBALL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define FOOTBALL_SANITIZED 1
#endif
#endif
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__) && !defined(FOOTBALL_SANITIZED)
constexpr bool kQuickExit = true;
#else
constexpr bool kQuickExit = false;
#endif

// Set when a windowed run left its window and audio device standing for the quick exit.
bool g_leftStanding = false;

// Remembers the window's size and mode in its settings file.
void saveWindowSettings(const GameWindow& w) {
  if (w.window && !w.settingsFile.empty() && !writeWindowSettings(w.settingsFile, w.settings)) {
    warn("cannot write the window's settings " + w.settingsFile.string());
  }
}

// Closes the renderer, the window and SDL's video, and remembers the window's size and mode.
void closeWindow(GameWindow& w, const RunHooks& hooks) {
  if (w.rendererMade && hooks.destroyWindowRenderer) hooks.destroyWindowRenderer();
  if (w.window) SDL_DestroyWindow(w.window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  saveWindowSettings(w);
}

// Opens the window where windowStart() places it, with its renderer; false (the session failed,
// saying why) when either cannot be made.
bool openWindow(World& world, Session& session, const RunHooks& hooks, const RunOptions& options, GameWindow& w) {
  const bool gl = static_cast<bool>(hooks.createWindowRenderer);
  const WindowStart start = windowStart(options, w.settingsFile.empty() ? std::nullopt : readWindowSettings(w.settingsFile));
  w.settings = WindowSettings{start.rect.w, start.rect.h, start.fullscreen};
  if (gl && hooks.beforeWindow) {
    if (auto err = hooks.beforeWindow()) {
      session.fail("cannot prepare the window: " + *err);
      return false;
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (gl ? static_cast<Uint32>(SDL_WINDOW_OPENGL) : 0u) |
                 (start.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
  w.window = SDL_CreateWindow(hooks.app.windowTitle.c_str(), start.rect.x, start.rect.y, start.rect.w, start.rect.h, flags);
  if (!w.window) {
    session.fail(std::string("cannot open a window: ") + SDL_GetError() + " (--headless runs without one)");
    return false;
  }
  startup::mark("window opened");
  if (gl) {
    if (auto err = hooks.createWindowRenderer(w.window, world)) {
      session.fail("cannot start the renderer: " + *err);
      return false;
    }
    w.rendererMade = true;
  }
  return true;
}

// What an event asks of the window itself: its size kept, full screen, a screenshot, the key
// list, and the app going to the background and back.
void windowEvent(const SDL_Event& ev, World& world, const RunHooks& hooks, GameWindow& w, bool& keyListShown) {
  if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !w.settings.fullscreen) {
    SDL_GetWindowSize(w.window, &w.settings.width, &w.settings.height);
  }
  switch (windowCommand(ev)) {
    case WindowCommand::ToggleFullscreen:
      if (SDL_SetWindowFullscreen(w.window, w.settings.fullscreen ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP)) ==
          0) {
        w.settings.fullscreen = !w.settings.fullscreen;
      } else {
        warn(std::string("cannot switch full screen: ") + SDL_GetError());
      }
      break;
    case WindowCommand::Screenshot: saveScreenshot(world, hooks); break;
    case WindowCommand::ToggleKeyList:
      keyListShown = !keyListShown;
      if (hooks.panelText) hooks.panelText(keyListShown ? kKeyList : "");
      break;
    case WindowCommand::None: break;
  }
  // Minimised or sent to the background: the game's audio pauses until it comes back.
  if (hooks.appActive) {
    bool away =
        ev.type == SDL_APP_WILLENTERBACKGROUND || (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_MINIMIZED);
    bool back =
        ev.type == SDL_APP_DIDENTERFOREGROUND || (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_RESTORED);
    if (away) hooks.appActive(world, false);
    if (back) hooks.appActive(world, true);
  }
}

// Frames are paced to 60 Hz on the steady clock against a running deadline (no drift, no
// rounding of the wait to whole milliseconds); vsync, where the driver has it, paces too.
// While a frame presents nothing new (nothing on screen moves), the wait for the next tick
// also ends at the first event, so input is handled at once.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // The time since the last frame began (a headless frame's for the first).
  float nextFrame(Clock::time_point now) {
    const float dt = previous_ == Clock::time_point{} ? kHeadlessFrame : std::chrono::duration<float>(now - previous_).count();
    previous_ = now;
    return dt;
  }
  // Waits for the next tick after a frame (`idle`: it presented nothing new).
  void wait(bool idle) {
    deadline_ += period_;
    const Clock::time_point after = Clock::now();
    if (after > deadline_ + period_) deadline_ = after;  // fell behind (a slow frame): start afresh
#if defined(__EMSCRIPTEN__)
    // The browser paces the frames; after a time hidden the next frame is a normal one.
    if (browser::waitForAnimationFrame()) previous_ = Clock::time_point{};
    return;
#endif
    if (idle) {
      const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - after).count();
      if (waitMs > 0 && SDL_WaitEventTimeout(nullptr, static_cast<int>(waitMs)) == 1) return;
    }
    std::this_thread::sleep_until(deadline_);
  }

 private:
  const Clock::duration period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
  Clock::time_point previous_{}, deadline_ = Clock::now();
};

void runWindowed(World& world, Session& session, const RunHooks& hooks, const RunOptions& options,
                 const std::filesystem::path& dataDir) noexcept {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");  // phones: the logical screen is portrait
  // The browser build yields to the page in its own frame wait only (BrowserLoop.h), never
  // inside SDL's buffer swap.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    session.fail(std::string("cannot open a window: ") + SDL_GetError() + " (--headless runs without one)");
    return;
  }
  GameWindow w;
  if (!dataDir.empty()) w.settingsFile = dataDir / "window.txt";
  if (!openWindow(world, session, hooks, options, w)) {
    closeWindow(w, hooks);
    return;
  }
  const bool gl = static_cast<bool>(hooks.createWindowRenderer);
  world.scenes().setUrlOpener(openWebPage);
  WindowInput windowInput{PointerMapper(w.window, gl)};
  // A playback gets its input from the file: the window's goes nowhere.
  Input unheard;
  Input& input = session.playingBack() ? unheard : world.input();
  FramePacer pacer;
  bool running = true;
  bool mustPresent = true;  // the first frame, and after any event
  FpsMeter fps;
  bool keyListShown = false;
  while (running) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      mustPresent = true;
      if (!windowInput.handle(ev, input)) running = false;
      windowEvent(ev, world, hooks, w, keyListShown);
    }
    if (!running) break;
    const FramePacer::Clock::time_point now = FramePacer::Clock::now();
    running = session.frame(pacer.nextFrame(now));
    if (!running) break;
    if (session.catchingUp()) continue;
    int width = 0, height = 0;
    drawableSize(w.window, gl, width, height);
    bool idle = false;  // the frame presented nothing new
    if (hooks.renderFrame) idle = !hooks.renderFrame(world, w.window, width, height, mustPresent);
    if (options.showFps && hooks.cornerText) fps.frame(now, FramePacer::Clock::now(), !idle, hooks.cornerText);
    else if (!gl) fillWindow(w.window);
    if (!idle) {
      startup::mark("first frame presented");
      startup::mark("first scene frame presented");
    }
    mustPresent = false;
    pacer.wait(idle);
  }
  startup::mark("last frame");
  if (kQuickExit) {
    saveWindowSettings(w);
    g_leftStanding = true;
    return;
  }
  closeWindow(w, hooks);
}

// Where the log goes (docs/runner.md, "The log"): `--log -` and a run whose stdout is not a
// terminal keep it on stdout; `--log FILE`, and a run from a terminal that has a data folder,
// send it into a file, leaving only warnings, errors and notices on the terminal.
constexpr int kRunLogsKept = 5;

std::optional<std::string> routeLog(const RunOptions& options, const std::filesystem::path& dataDir, const std::string& name,
                                    std::unique_ptr<RunLog>& out) {
  std::filesystem::path file;
  std::string err;
  if (options.log) {
    if (*options.log == "-") return std::nullopt;
    file = *options.log;
  } else {
    if (!stdoutIsTerminal() || dataDir.empty()) return std::nullopt;
    file = newRunLogFile(dataDir / "logs", name, kRunLogsKept, std::time(nullptr), &err);
    if (file.empty()) {
      warn(err + ": the log stays on this terminal");
      return std::nullopt;
    }
  }
  out = RunLog::open(file, &err);
  if (!out) return err;
  if (!options.log) notice("the game's full log is written to " + file.string() + " (--log - shows it here)");
  return std::nullopt;
}

bool dumpPrefs(const PrefStore& store, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (const auto& [key, value] : store.entries()) out << key << '=' << value << '\n';
  out.flush();
  return static_cast<bool>(out);
}

// The seed of the run: the replay's, the one asked for, 1 headless, else the clock.
uint64_t runSeed(const RunOptions& options, const ReplayPlayback* playback) {
  if (playback) return playback->replay().seed;
  if (options.seed) return *options.seed;
  return options.headless ? 1u : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Every level played gets a replay file: the run from its start is recorded (not a playback,
// not a run without a data folder).
std::optional<ReplayRecorder> makeRecorder(const RunHooks& hooks, const std::filesystem::path& dataDir, const std::string& start,
                                           uint64_t seed, const PrefStore& store, const std::optional<std::string>& adsText) {
  std::optional<ReplayRecorder> recorder;
  if (dataDir.empty() || !hooks.isLevelScene) return recorder;
  Replay begin;
  begin.version = hooks.app.version;
  begin.seed = seed;
  begin.startScene = start;
  begin.network = net::internetReachable();
  begin.ads = adsText;
  begin.store = store.values();
  recorder.emplace(std::move(begin), dataDir / "replays", hooks.isLevelScene);
  return recorder;
}

// SHARE's picture, a new file in the pictures folder (football-goal-YYYYMMDD-HHMMSS.gif); empty
// when there is no folder (warned).
std::filesystem::path newSharedGif() {
  const std::filesystem::path folder = madePicturesFolder("share");
  if (folder.empty()) return {};
  std::filesystem::path gif = newPictureFile(folder, "football-goal", static_cast<long long>(std::time(nullptr)));
  gif.replace_extension(".gif");
  return gif;
}

// SHARE by a playback: 3 s of the level's replay as a GIF in the pictures folder, made by a
// headless playback in a process of its own (waited for when headless, left to run in a window).
SharedClip shareByPlayback(ReplayRecorder& recorder, const RunOptions& options, double from) {
  const std::optional<std::filesystem::path> file = recorder.saveNow();
  if (!file) {
    warn("share: no level is being played");
    return {};
  }
  const std::filesystem::path gif = newSharedGif();
  if (gif.empty()) return {};
  char at[32];
  std::snprintf(at, sizeof at, "%.6f", from);
  if (auto err = runGameProcess(
          inRunLanguage({"--headless", "--replay", file->string(), "--gif", gif.string(), "--gif-from", at}, options.lang),
          options.headless)) {
    warn("share: " + *err);
    return {};
  }
  notice("share: the goal " + std::string(options.headless ? "is saved as " : "is being saved as ") + gif.string());
  return {SharedClip::Kind::Saved, gif.string()};
}

// SHARE inside the run (InRunClip.h): the frames drawn now from the game's pose, then offered as
// a download in a browser, else saved in the pictures folder.
SharedClip shareInRun(World& world, const RunHooks& hooks, const ClipPose& pose) {
  std::vector<uint8_t> bytes;
  if (auto err = makeClipInRun(world, hooks.picture, pose, bytes)) {
    warn("share: " + *err);
    return {};
  }
  if (downloadsOffered()) {
    const std::string name = newPictureFile({}, "football-goal", static_cast<long long>(std::time(nullptr)))
                                 .replace_extension(".gif")
                                 .filename()
                                 .string();
    if (auto err = offerDownload(name, "image/gif", bytes)) {
      warn("share: " + *err);
      return {};
    }
    notice("share: the goal is downloaded as " + name);
    return {SharedClip::Kind::Downloaded, name};
  }
  const std::filesystem::path gif = newSharedGif();
  if (gif.empty()) return {};
  if (auto err = writePictureFile(gif, bytes)) {
    warn("share: " + *err);
    return {};
  }
  notice("share: the goal is saved as " + gif.string());
  return {SharedClip::Kind::Saved, gif.string()};
}

// WATCH AGAIN: the level's replay so far is written, and a window plays it in a process of its
// own; a headless run names the file.
void watchAgain(ReplayRecorder& recorder, const RunOptions& options) {
  const std::optional<std::filesystem::path> file = recorder.saveNow();
  if (!file) {
    warn("watch again: no level is being played");
  } else if (options.headless) {
    note("watch again: the replay so far is " + file->string());
  } else if (auto err = startReplayWindow(*file, options.dataDir, options.lang)) {
    warn("watch again: " + *err + " (football --replay " + file->string() + " plays it)");
  }
}

// Loads the start scene (after the first one, whose surviving objects every run gets); the exit
// code when either is refused.
std::optional<int> loadStart(World& world, SceneLibrary& library, const std::string& start) {
  // A run that starts elsewhere gets the start scene's surviving objects (the music player, the
  // ads service) first, as a run that came through the start scene has them.
  const std::string& first = library.sceneNames().front();
  if (start != first && world.scenes().loadNow(first)) {
    error("cannot start: the start scene '" + first + "' was refused (see above)");
    return kExitUsage;
  }
  if (world.scenes().loadNow(start)) {
    error("cannot start: the scene '" + start + "' was refused (see above)");
    return kExitUsage;
  }
  return std::nullopt;
}

// The run itself, from the world's making to its end; the exit code so far.
int play(const RunOptions& options, const RunHooks& hooks, SceneLibrary& library, const std::string& start, PrefStore& store,
         std::optional<ScriptPlayer>& player, const ads::TestAdSettings& adSettings, const std::filesystem::path& dataDir,
         std::optional<ReplayPlayback>& playback, const std::optional<std::string>& adsText) noexcept {
  const uint64_t seed = runSeed(options, playback ? &*playback : nullptr);
  net::forceReachable(playback ? std::optional<bool>(playback->replay().network) : options.network);
  std::optional<ReplayRecorder> recorder;
  if (!playback) recorder = makeRecorder(hooks, dataDir, start, seed, store, adsText);
  World world(WorldOptions{seed, &store});
  addSaveNotice(world);
  if (recorder) {
    recorder->listen(world.input());
    world.scenes().setReplayWatcher([&recorder, &options] { watchAgain(*recorder, options); });
  }
  // SHARE: a run that keeps its replay, where a second process can play it, makes the picture
  // that way (docs/replays.md says why); a browser, a playback and a run without a data folder
  // make it themselves. A run that is making a clip shares nothing more.
  if (recorder && !kBrowser) {
    world.scenes().setClipSharer(
        [&recorder, &options](double from, const ClipPose&) { return shareByPlayback(*recorder, options, from); });
  } else if (!options.gifFile) {
    world.scenes().setClipSharer([&world, &hooks](double, const ClipPose& pose) { return shareInRun(world, hooks, pose); });
  }
  // A headless run draws one frame at most: the screenshot's.
  if (options.headless && !options.screenshotFile && !options.gifFile) world.endDrawnFrames();
  // A clip being made: views the game shows of its own (an instant replay) play out whole.
  if (options.gifFile) world.setMakingClip(true);
  library.install(world);
  world.setAds(std::make_unique<TestAdNetwork>(world.mainThread(), adSettings));
  if (hooks.beforeStart) hooks.beforeStart(world, options.headless);
  if (std::optional<int> failed = loadStart(world, library, start)) return *failed;

  startup::mark("start scene loaded");
  std::optional<BodyTrace> trace;
  if (options.traceBodiesFile) {
    trace.emplace(*options.traceBodiesFile);
    if (!trace->ok()) {
      error("cannot write the body trace " + options.traceBodiesFile->string());
      return kExitUsage;
    }
  }
  if (recorder) recorder->begin(world.scenes().activeSceneName());
  Session session(world, options, hooks, player ? &*player : nullptr, trace ? &*trace : nullptr, recorder ? &*recorder : nullptr,
                  playback ? &*playback : nullptr);
  if (options.headless) runHeadless(session);
  else runWindowed(world, session, hooks, options, dataDir);
  session.finish();
  // The world ends (its objects' last writes reach the store) without closing the sound system.
  if (g_leftStanding) leaveAudioOpenForExit(world);
  return session.exitCode();
}

// --help and --version are answered, and flags this build cannot honour refused, before any
// run; the exit code when the process ends there.
std::optional<int> answerBeforeRunning(const RunOptions& options, const RunHooks& hooks) {
  if (options.help) {
    std::printf("%s\n", helpText(hooks.app.name).c_str());
    return kExitOk;
  }
  if (options.version) {
    std::printf("%s %s\n", hooks.app.name.c_str(), hooks.app.version.empty() ? "(no version)" : hooks.app.version.c_str());
    return kExitOk;
  }
  if (options.gifFile && !hooks.picture) {
    error("GIF pictures need the renderer, and this build has none");
    return kExitUsage;
  }
  if (options.screenshotFile && !hooks.screenshot) {
    error("screenshots need the renderer, and this build has none");
    return kExitUsage;
  }
  return std::nullopt;
}

// The input script and the replay file; false (said why) when either is refused.
bool readInputs(const RunOptions& options, const RunHooks& hooks, std::optional<ScriptPlayer>& player,
                std::optional<ReplayPlayback>& playback) {
  if (options.inputFile) {
    InputScriptResult script = readInputScript(*options.inputFile);
    if (!script.script) {
      error(script.error);
      return false;
    }
    player.emplace(std::move(*script.script));
  }
  if (options.replayFile) {
    ReplayReadResult read = readReplay(*options.replayFile, hooks.app.version);
    if (!read.replay) {
      error("cannot play the replay " + read.error);
      return false;
    }
    playback.emplace(std::move(*read.replay));
  }
  return true;
}

// The test ad network's settings: the replay's, or the --ads file's (a regular file of at most
// 16 MB), whose text `adsText` keeps for the replay files; false (said why) when refused.
bool readAdSettings(const RunOptions& options, const ReplayPlayback* playback, ads::TestAdSettings& settings,
                    std::optional<std::string>& adsText) {
  std::optional<std::string> text;
  std::string what;
  if (playback && playback->replay().ads) {
    text = *playback->replay().ads;
    what = "cannot play the replay " + options.replayFile->string() + ": its ads: ";
  } else if (options.adsFile) {
    std::string why;
    text = readUserFile(*options.adsFile, kMaxUserFileBytes, &why);
    if (!text) {
      error(options.adsFile->string() + ": the ad settings cannot be read (" + why + ")");
      return false;
    }
    what = options.adsFile->string() + ": ";
    adsText = text;
  }
  if (!text) return true;
  auto read = ads::parseTestAdSettings(*text);
  if (auto* err = std::get_if<std::string>(&read)) {
    error(what + *err);
    return false;
  }
  settings = std::get<ads::TestAdSettings>(read);
  return true;
}

// The build list read and the scene the run starts in: the replay's, the one asked for, or the
// first; empty (said why) when there is none such.
std::optional<std::string> startScene(const RunOptions& options, SceneLibrary& library, const ReplayPlayback* playback) {
  if (auto err = library.readBuildList()) {
    error("cannot read the build list: " + *err);
    return std::nullopt;
  }
  if (library.sceneNames().empty()) {
    error("the build list " + library.files().where("build.json") + " names no scene");
    return std::nullopt;
  }
  std::string start = playback ? playback->replay().startScene : options.scene ? *options.scene : library.sceneNames().front();
  if (playback && (!library.hasScene(start) || !library.hasScene(playback->replay().level))) {
    error("cannot play the replay " + options.replayFile->string() + ": its scenes '" + start + "' and '" +
          playback->replay().level + "' are not both scenes of the game; the scenes are: " + joined(library.sceneNames()));
    return std::nullopt;
  }
  if (!library.hasScene(start)) {
    error("unknown scene '" + start + "'; the scenes are: " + joined(library.sceneNames()));
    return std::nullopt;
  }
  return start;
}

// The store the run plays on: a replay's starting store in memory (the saved progress is left
// as it is), the data folder's, or one in memory without a folder; null (said why) when the data
// folder's store may not be used.
std::unique_ptr<PrefStore> openStore(const std::filesystem::path& dataDir, const ReplayPlayback* playback) {
  std::unique_ptr<PrefStore> store;
  if (playback) {
    store = PrefStore::inMemory();
    for (const auto& [key, value] : playback->replay().store) {
      if (const int* n = std::get_if<int>(&value)) store->setInt(key, *n);
      else store->setString(key, std::get<std::string>(value));
    }
  } else if (dataDir.empty()) {
    warn("no data folder (neither --data-dir, $XDG_DATA_HOME nor $HOME): progress is kept in memory only");
    return PrefStore::inMemory();
  } else {
    if (auto refused = PrefStore::unusablePath(dataDir / "prefs.db")) {
      error("cannot use the saved progress: " + *refused + "; move it away or choose another --data-dir");
      return nullptr;
    }
    store = PrefStore::open(dataDir / "prefs.db");
  }
  // Sound clips built by an earlier run of this build are read instead of synthesized again.
  if (!dataDir.empty()) audio::useClipCache(dataDir / "cache" / "clips", audio::executableBuildKey());
  // Linked GL programs too: a start after the first skips the driver's shader compiles.
  if (!dataDir.empty()) render::useProgramCacheFolder(dataDir / "cache" / "programs");
  return store;
}

// After the world has gone (its last writes made): the last try to save, then the dump; the
// run's exit code.
int endRun(PrefStore& store, const RunOptions& options, int code) {
  startup::mark("world ended");
  const bool closed = store.close();
  startup::mark("store written");
  if (!closed) {
    error("the run ends with progress that could not be saved (see above)");
    if (code == kExitOk) code = kExitUnsaved;
  }
  if (options.dumpPrefsFile && !dumpPrefs(store, *options.dumpPrefsFile)) {
    error("cannot write the store dump " + options.dumpPrefsFile->string());
    if (code == kExitOk) code = kExitRunError;
  }
  std::fflush(stdout);
  return code;
}

// The screens' language: --lang for the run, else the player's choice in the store, else the
// system's. A code the game does not speak is said on stderr; the log is English whatever it is.
void chooseLanguage(const RunOptions& options, const PrefStore& store) {
  setSystemLocales(lang::systemLocales());
  const std::string chosen = options.lang ? *options.lang : store.getString(kLanguageKey);
  if (setLanguage(chosen)) return;
  std::string spoken;
  for (const LanguageInfo& l : languages()) spoken += (spoken.empty() ? "" : ", ") + std::string(l.code);
  if (options.lang) {
    error("--lang: the game does not speak '" + chosen + "' (it speaks " + spoken + "); the screens are in English");
  } else {
    error("the stored language '" + chosen + "' is not one the game speaks (" + spoken + "); the system's is used");
    setLanguage("");
  }
}

int runGame(int argc, char** argv, const ComponentRegistry& registry, const RunHooks& hooks) noexcept {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  CommandLineResult cl = parseCommandLine(args);
  if (!cl.ok()) {
    error(cl.error + "\n" + usageText(hooks.app.name));
    return kExitUsage;
  }
  RunOptions options = cl.options;
  if (std::optional<int> answered = answerBeforeRunning(options, hooks)) return *answered;
  if (options.headless && !options.duration && !options.replayFile) options.duration = kDefaultHeadlessDuration;
  if (options.startupTimes) startup::enable();

  std::optional<ScriptPlayer> player;
  std::optional<ReplayPlayback> playback;
  if (!readInputs(options, hooks, player, playback)) return kExitUsage;
  const ReplayPlayback* replay = playback ? &*playback : nullptr;
  ads::TestAdSettings adSettings;
  std::optional<std::string> adsText;  // for the replay files
  if (!readAdSettings(options, replay, adSettings, adsText)) return kExitUsage;

  const std::filesystem::path dataDir = dataFolder(options, hooks.app);
  std::unique_ptr<RunLog> runLog;
  if (auto err = routeLog(options, dataDir, hooks.app.name, runLog)) {
    error(*err);
    return kExitUsage;
  }
  SceneLibrary library(sceneFiles(hooks), registry);
  const std::optional<std::string> start = startScene(options, library, replay);
  if (!start) return kExitUsage;
  std::unique_ptr<PrefStore> store = openStore(dataDir, replay);
  if (!store) return kExitUsage;
  chooseLanguage(options, *store);
  return endRun(*store, options, play(options, hooks, library, *start, *store, player, adSettings, dataDir, playback, adsText));
}

}  // namespace

int run(int argc, char** argv, const ComponentRegistry& registry, const RunHooks& hooks) noexcept {
  // The log is read live from a pipe too (`GAME | tee run.log`): a line goes out when it is
  // complete, not when a block buffer fills.
  static const bool lineBuffered = std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ) == 0;
  (void)lineBuffered;
#ifdef SIGXFSZ
  // Over a file-size limit a write fails (the store says so and the game goes on, as for any
  // failed write) instead of the signal ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  const int code = runGame(argc, argv, registry, hooks);
  startup::mark("game ended");
  std::fflush(stdout);
  std::fflush(stderr);
  // The store is closed and the logs are out: the window and the sound go with the process.
  if (g_leftStanding) _exit(code);
#if defined(__EMSCRIPTEN__)
  browser::runEnded(code);
#endif
  return code;
}

}  // namespace engine
