// Two headless runs of the game with one data folder write the same log, byte for byte, the
// second reading the start scene's music from the clip cache the first run left there.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Files.h"

namespace fs = std::filesystem;

TEST(ClipCacheRuns, TwoRunsWithOneDataFolderLogTheSameAndTheSecondReadsTheMusic) {
  const fs::path dir = fs::temp_directory_path() / ("clip-cache-runs-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto run = [&](const std::string& out) {
    const std::string cmd = "cd " + testing_support::quoted(dir.string()) + " && FOOTBALL_SCENES_DIR=" +
                            testing_support::quoted(FOOTBALL_SCENES_DIR) + " " + testing_support::quoted(FOOTBALL_EXE) +
                            " --headless --seed 3 --data-dir data --duration 2 >" + out + " 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testing_support::readFile(dir / "err.txt");
    return testing_support::readFile(dir / out);
  };
  const std::string first = run("first.txt");
  std::vector<fs::path> cached;
  for (const auto& e : fs::directory_iterator(dir / "data" / "cache" / "clips")) cached.push_back(e.path());
  ASSERT_FALSE(cached.empty()) << "the start scene's music is kept for the next run";
  struct stat before {};
  ASSERT_EQ(::stat(cached.front().c_str(), &before), 0);
  const std::string second = run("second.txt");
  EXPECT_EQ(first, second);
  struct stat after {};
  ASSERT_EQ(::stat(cached.front().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "read, not built and written again";
  fs::remove_all(dir);
}
