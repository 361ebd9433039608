// WATCH AGAIN in a window: a second process of the game, `<this executable> --replay FILE`,
// opens its own window and plays the file back while the game waits behind it.
// Depends on POSIX process calls (Linux desktops); elsewhere it only says it cannot.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Starts the playback of `file` in a process of its own (detached: nothing waits for it);
// `dataDir`, when given, is passed on for its clip cache and logs, and `lang` (the run's --lang)
// so that its screens speak as this run's do. An error text on failure.
std::optional<std::string> startReplayWindow(const std::filesystem::path& file,
                                             const std::optional<std::filesystem::path>& dataDir,
                                             const std::optional<std::string>& lang);

// `args` for a second process of the game played from this run: with `--lang CODE` after them
// when the run was given a language for its screens (the store's choice is the player's, and
// would be what the second process speaks otherwise).
std::vector<std::string> inRunLanguage(std::vector<std::string> args, const std::optional<std::string>& lang);

// Runs `<this executable> ARGS...` with its output thrown away: waits for its end when `wait`
// (an error text unless it exited 0), else leaves it running detached.
std::optional<std::string> runGameProcess(const std::vector<std::string>& args, bool wait);

}  // namespace engine
