// The runner's command line: what the game executable was asked to do, parsed from its arguments.
// Pure parsing (no files are opened, no environment is read); depends on the standard library.
//
//   GAME [--scene NAME] [--data-dir DIR] [--seed N]
//        [--headless] [--input FILE] [--duration SECONDS]
//        [--screenshot FILE.png --at SECONDS] [--dump-prefs FILE] [--ads FILE]
//        [--trace-bodies FILE] [--replay FILE]
//        [--network on|off] [--lang CODE] [--window WxH] [--fullscreen] [--log FILE|-]
//        [--show-fps] [--startup-times] [--help] [--version]
//
// The flags, their arguments and meanings are the table of OptionTable.h.
// Every flag takes its value as the next argument or after '=' (`--seed=7`). A flag given twice,
// an unknown flag, a missing or empty value, a value that is not a number where one is wanted,
// a stray argument, `--at` without `--screenshot` (or the reverse), and `--replay` with any of
// --scene, --seed, --input, --ads, --network or --duration are errors, and so are --gif
// without --replay and --headless, and --gif-from without --gif.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RunOptions {
  std::optional<std::string> scene;              // start scene; default: build index 0
  std::optional<std::filesystem::path> dataDir;  // folder of prefs.db; default: per-user
  std::optional<uint64_t> seed;                  // random seed; default: see docs/runner.md
  bool headless = false;
  bool showFps = false;                            // a window: frame time and fps in a corner
  bool startupTimes = false;                       // start-up milestones on stderr (StartupTimes.h)
  std::optional<std::filesystem::path> inputFile;  // scripted input
  std::optional<double> duration;                  // seconds of unscaled time, > 0
  std::optional<std::filesystem::path> screenshotFile;
  double screenshotAt = 0.0;  // seconds of unscaled time, >= 0
  std::optional<std::filesystem::path> dumpPrefsFile;
  std::optional<std::filesystem::path> adsFile;          // settings of the built-in test ad network
  std::optional<std::filesystem::path> replayFile;       // a replay file to play back (ReplayFile.h)
  std::optional<std::filesystem::path> gifFile;          // --gif: 3 s of the playback as a GIF
  double gifFrom = 0.0;                                  // --gif-from: its start, unscaled seconds
  std::optional<std::filesystem::path> traceBodiesFile;  // each frame's moving bodies (BodyTrace.h)
  std::optional<bool> network;                           // forced network reachability; default: asked
  std::optional<std::string> lang;                       // --lang: the screens' language for the run
  std::optional<int> windowWidth, windowHeight;          // --window WxH: the window's inside, in pixels
  bool fullscreen = false;                               // --fullscreen
  std::optional<std::string> log;                        // --log: a file, or "-" for stdout
  bool help = false;                                     // --help / -h: print the usage and stop
  bool version = false;                                  // --version: print name and version, stop
};

struct CommandLineResult {
  RunOptions options;
  std::string error;  // empty when the command line is good
  bool ok() const { return error.empty(); }
};

// `args` are the arguments after the program name.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

}  // namespace engine
