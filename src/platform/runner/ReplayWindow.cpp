// A replay's playback in a process of its own (see ReplayWindow.h).
#include "platform/runner/ReplayWindow.h"

#include <cerrno>
#include <cstring>
#include <vector>

#if defined(__linux__) && !defined(__ANDROID__)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace engine {

std::optional<std::string> startReplayWindow(const std::filesystem::path& file,
                                             const std::optional<std::filesystem::path>& dataDir) {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "cannot find the game's executable: " + ec.message();
  std::vector<std::string> args = {exe.string(), "--replay", file.string()};
  if (dataDir) {
    args.push_back("--data-dir");
    args.push_back(dataDir->string());
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Two steps, so that the playback is nobody's child once it has started: the game never has
  // to wait for it, and leaves no finished process behind.
  const pid_t middle = ::fork();
  if (middle < 0) return std::string("cannot start the playback: ") + std::strerror(errno);
  if (middle == 0) {
    pid_t child = 0;
    const int rc = ::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    ::_exit(rc == 0 ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "cannot start the playback of " + file.string();
  return std::nullopt;
#else
  (void)file;
  (void)dataDir;
  return std::string("this platform plays replays only from the command line");
#endif
}

}  // namespace engine
