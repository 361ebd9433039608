// The levels played by their bots: a case (the scene, its input script, how long it plays and
// what the win earns) and the two ways of playing it, by the `football` executable headless
// from a fresh store, and replayed in-process frame by frame as the runner plays it.
// Depends on the executable (FOOTBALL_EXE), the authored scenes (FOOTBALL_SCENES_DIR), the bot
// scripts (FOOTBALL_TEST_DATA/bots), the runner's script player and the store.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/runner/InputScript.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "support/Files.h"

namespace testing_support {

// Who plays against the player in a level.
enum class Opponent { None, Race, ShootOut };

// A level played by a bot, and what its win must hold.
struct BotCase {
  const char* scene;
  const char* script;   // tests/data/bots/<script>.txt, or the script itself when it holds a newline
  double seconds;       // how long the run plays (the run's own clock)
  int levelIndex = -1;  // the level's button in its mode (LoadNextLevel.levelIndex); -1: no stars
  int stars = 0;        // the rating the bot's play earns, where the case fixes it
  int points = 0;       // "targetcount" at the win, where the case fixes it
  Opponent opponent = Opponent::None;
};

inline void PrintTo(const BotCase& c, std::ostream* os) {
  const std::string script = c.script;
  *os << c.scene << " (" << (script.find('\n') == std::string::npos ? script + ".txt" : "a script of its own") << ")";
}

// "Level N" is N + 5 in the build list, "Practise" 5.
inline int buildIndexOf(const std::string& scene) { return scene == "Practise" ? 5 : std::stoi(scene.substr(6)) + 5; }

// A store as --dump-prefs writes it, key by key.
using Store = std::map<std::string, std::string>;

// The script of a case as a file: a bot's file, or an inline script written into `folder`.
inline std::filesystem::path botScript(const BotCase& c, const std::filesystem::path& folder) {
  const std::string script = c.script;
  if (script.find('\n') == std::string::npos) {
    return std::filesystem::path(FOOTBALL_TEST_DATA) / "bots" / (script + ".txt");
  }
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "script.txt") << script;
  return folder / "script.txt";
}

// What one run of the executable left.
struct BotRun {
  int exitCode = -1;   // -1 when the process did not exit by itself
  std::string log;     // stdout
  std::string errors;  // stderr
  Store store;         // the store it dumped at exit
};

// The case played by the executable for `seconds`, headless with `seed`, in `folder` with a
// data folder of its own that starts empty.
inline BotRun runBot(const BotCase& c, const std::filesystem::path& folder, double seconds, const std::string& seed = "1") {
  namespace fs = std::filesystem;
  fs::remove_all(folder / "data");
  fs::create_directories(folder / "data");
  char duration[32];
  std::snprintf(duration, sizeof duration, "%.3f", seconds);
  const std::string cmd = "cd " + quoted(folder.string()) + " && FOOTBALL_SCENES_DIR=" + quoted(FOOTBALL_SCENES_DIR) + " " +
                          quoted(FOOTBALL_EXE) + " --headless --seed " + seed + " --scene " + quoted(c.scene) + " --input " +
                          quoted(botScript(c, folder).string()) + " --data-dir data --dump-prefs prefs.txt --duration " +
                          duration + " >out.txt 2>err.txt </dev/null";
  const int status = std::system(cmd.c_str());
  BotRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.log = readFile(folder / "out.txt");
  run.errors = readFile(folder / "err.txt");
  std::ifstream prefs(folder / "prefs.txt");
  for (std::string line; std::getline(prefs, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) run.store[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return run;
}

// What the in-process replay saw.
struct BotReplay {
  double wonAt = -1.0;  // the game time at which the win was recorded ("Levelcleared"), -1 if never
  int coinsBefore = 0;  // the coins when the level started
  Store store;          // the store when the replay stopped
};

// The case's script played into `world` frame by frame (1/60 s) as the runner plays it, for
// the case's seconds, or until the win is recorded when `untilWin` is set.
inline BotReplay replayBot(engine::World& world, const BotCase& c, const std::filesystem::path& folder, bool untilWin) {
  constexpr float kFrame = 1.0f / 60.0f;
  BotReplay replay;
  auto parsed = engine::readInputScript(botScript(c, folder));
  if (!parsed.script) {
    ADD_FAILURE() << parsed.error;
    return replay;
  }
  engine::ScriptPlayer player(*parsed.script);
  if (auto err = world.scenes().loadNow(c.scene)) {
    ADD_FAILURE() << *err;
    return replay;
  }
  replay.coinsBefore = world.prefs().getInt("coin");
  const int frames = static_cast<int>(c.seconds * 60.0);
  for (int i = 0; i < frames; ++i) {
    if (auto err = player.beforeFrame(world, world.time().unscaledTimePrecise() + kFrame)) {
      ADD_FAILURE() << *err;
      break;
    }
    world.tick(kFrame);
    if (replay.wonAt < 0 && world.prefs().hasKey("Levelcleared")) {
      replay.wonAt = world.time().timePrecise();
      if (untilWin) break;
    }
  }
  for (auto& [key, value] : world.prefs().entries()) replay.store[key] = value;
  return replay;
}

}  // namespace testing_support
