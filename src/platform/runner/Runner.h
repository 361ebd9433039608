// The game executable's body: reads the command line, finds the scenes and the
// preference store, loads the start scene and runs frames, headless or in an SDL window,
// with optional scripted input, a screenshot and a dump of the store at exit.
// Depends on the World, the scene library, the preference store, the input script player and
// (windowed runs only, in the .cpp) SDL2. The renderer comes in through RunHooks.
//
// Exit codes: 0 normal end; 2 bad command line, unknown scene, scene file refused, malformed
// input script, or a screenshot asked for without a renderer; 3 run error (a script event that
// cannot be played, a window that cannot be opened, a screenshot or dump that fails).
// stdout carries only the game's debug log, line-buffered (each line goes out as it is written,
// also into a pipe); every diagnostic goes to stderr (engine::error); a run the game itself
// ended (its quit) says so there ("note: the game quit at T s"). Unless `--log -`, a run whose
// stdout is a terminal, and any run with `--log FILE`, writes both into a file instead and
// leaves only warnings, errors and notices on stderr (RunLog.h, docs/runner.md "The log").
// SIGXFSZ is ignored: over a file-size limit a write fails like any other failed write. Both
// streams are flushed before run() returns, whatever the exit code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;
class ComponentRegistry;

// Who the game is, as the runner shows it: the game sets these (the engine knows no game).
struct AppIdentity {
  // The executable's name in the usage text, and the per-user data folder's name
  // ($XDG_DATA_HOME/<name>, else ~/.local/share/<name>).
  std::string name = "game";
  std::string windowTitle = "Game";
  // An environment variable that, when set and not empty, names the scenes folder; "" for none.
  std::string scenesDirVariable;
  // The version `--version` prints after the name ("0.6.0").
  std::string version;
  // The organisation part of the per-user data folder where the platform asks for one
  // (Android's SDL_GetPrefPath); the desktop uses `name` alone.
  std::string organisation = "games";
};

struct RunHooks {
  AppIdentity app;

  // The scenes folder used when neither the app's scenes-folder variable, <exe dir>/scenes nor
  // the installed <exe dir>/../share/<name>/scenes exists (the executable passes the folder it
  // was built with).
  std::filesystem::path builtInScenesDir;

  // Renders the world's current frame (the game's picture, without letterbox bars) to a PNG at
  // `path`; an error text on failure.
  // Called once, after the first frame whose unscaled time is >= --at. Without it, a run
  // that asks for a screenshot exits 2.
  std::function<std::optional<std::string>(World& world, const std::filesystem::path& path)> screenshot;

  // The scenes that are levels: each level played gets a replay file in the data folder's
  // `replays/` (ReplayRecorder.h). Without it nothing is recorded.
  std::function<bool(const std::string& scene)> isLevelScene;

  // Renders the world's current frame off-screen into `rgba` (width x height, top row first);
  // an error text on failure. Without it --gif exits 2.
  std::function<std::optional<std::string>(World& world, int width, int height, std::vector<uint8_t>& rgba)> picture;

  // Runs once when the World exists, before the start scene loads (e.g. to give a windowed
  // run its real audio device).
  std::function<void(World& world, bool headless)> beforeStart;

  // --- windowed runs only; all optional ---
  // When createWindowRenderer is set the window is made for OpenGL (SDL_WINDOW_OPENGL):
  // beforeWindow runs after SDL's video is up and before the window exists (set GL attributes
  // there); createWindowRenderer runs once with the SDL_Window* (as void*) after it exists
  // and after the start scene is loaded; it may present a frame of its own before the renderer
  // is ready (the game's presents a black one). An error text from either ends the
  // run with exit 3.
  std::function<std::optional<std::string>()> beforeWindow;
  std::function<std::optional<std::string>(void* sdlWindow, World& world)> createWindowRenderer;
  // Draws one frame after each World::tick into the window's drawable of w x h pixels and
  // presents it (SDL_GL_SwapWindow is the hook's to call); true when it presented one. Unless
  // `mustPresent` (the first frame, after any window event or input), a frame that would look
  // the same as the one on screen may be skipped: an idle screen presents nothing.
  // Without it the runner fills the window through SDL's window surface: the logical screen
  // dark green, the letterbox bars black (only possible when the window is not an OpenGL one).
  std::function<bool(World& world, void* sdlWindow, int drawableW, int drawableH, bool mustPresent)> renderFrame;
  // Sets the text shown in the window's bottom-left corner over the game (empty: none), drawn
  // with the next frame that presents.
  std::function<void(const std::string& text)> cornerText;
  // Sets lines of text shown in a box over the middle of the game (empty: none), drawn with the
  // next frame that presents (the list of keys, F1).
  std::function<void(const std::string& text)> panelText;
  // Runs once before the window is destroyed (free GL objects while the context lives).
  std::function<void()> destroyWindowRenderer;
  // The app went to the background or was minimised (false), or came back (true).
  std::function<void(World& world, bool active)> appActive;
};

// Runs the game as described in docs/runner.md; returns the process exit code. noexcept, as
// are the loops it calls: an exception that reached this far would end the process anyway,
// and so the browser build's calls down to its frame wait are plain calls (BrowserLoop.h).
int run(int argc, char** argv, const ComponentRegistry& registry, const RunHooks& hooks = {}) noexcept;

}  // namespace engine
