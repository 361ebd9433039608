// A replay's playback in a process of its own (see ReplayWindow.h).
#include "platform/runner/ReplayWindow.h"

#include <cerrno>
#include <cstring>
#include <utility>

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace engine {

std::optional<std::string> runGameProcess(const std::vector<std::string>& given, bool wait) {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "cannot find the game's executable: " + ec.message();
  std::vector<std::string> args = {exe.string()};
  args.insert(args.end(), given.begin(), given.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  auto waitFor = [](pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::optional<std::string> result;
  if (wait) {
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
      result = std::string("cannot start the game: ") + std::strerror(errno);
    } else if (const int code = waitFor(child); code != 0) {
      result = "the game's process ended with " + std::to_string(code);
    }
  } else {
    // Two steps, so that the process is nobody's child once it has started: the game never
    // has to wait for it, and leaves no finished process behind.
    const pid_t middle = ::fork();
    if (middle < 0) {
      result = std::string("cannot start the game: ") + std::strerror(errno);
    } else if (middle == 0) {
      pid_t child = 0;
      ::_exit(::posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) == 0 ? 0 : 1);
    } else if (waitFor(middle) != 0) {
      result = "cannot start the game";
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
  return result;
#else
  (void)given;
  (void)wait;
  return std::string("this platform starts no second process of the game");
#endif
}

std::vector<std::string> inRunLanguage(std::vector<std::string> args, const std::optional<std::string>& lang) {
  if (lang) {
    args.push_back("--lang");
    args.push_back(*lang);
  }
  return args;
}

std::optional<std::string> startReplayWindow(const std::filesystem::path& file,
                                             const std::optional<std::filesystem::path>& dataDir,
                                             const std::optional<std::string>& lang) {
  std::vector<std::string> args = {"--replay", file.string()};
  if (dataDir) {
    args.push_back("--data-dir");
    args.push_back(dataDir->string());
  }
  return runGameProcess(inRunLanguage(std::move(args), lang), false);
}

}  // namespace engine
