// The clip cache across runs of the game with one data folder. A headless run is heard by
// nobody and synthesizes no clip, so it leaves none in the cache; two such runs log the same,
// byte for byte. Runs with sound (a window under a virtual X server, SDL's dummy audio driver)
// build the start scene's music: the first leaves it in the cache, the second reads it, and
// both log the same.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

class ClipCacheRuns : public ::testing::Test {
 protected:
  fs::path dir = testing_support::testFolder("clip-cache-runs");
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the start scene for 2 s with the data folder "data" in `dir`; `launcher` comes before
  // the executable (environment, a display server) and `flags` after it. Returns the log.
  std::string run(const std::string& out, const std::string& launcher, const std::string& flags) {
    const std::string cmd = "cd " + testing_support::quoted(dir.string()) +
                            " && FOOTBALL_SCENES_DIR=" + testing_support::quoted(FOOTBALL_SCENES_DIR) + " " + launcher + " " +
                            testing_support::quoted(FOOTBALL_EXE) + " " + flags + " --seed 3 --data-dir data --duration 2 >" +
                            out + " 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testing_support::readFile(dir / "err.txt");
    return testing_support::readFile(dir / out);
  }
  static std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type at = 0;
    while (at < text.size()) {
      const std::string::size_type end = text.find('\n', at);
      lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
      at = end == std::string::npos ? text.size() : end + 1;
    }
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  std::vector<fs::path> cachedClips() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir / "data" / "cache" / "clips", ec)) out.push_back(e.path());
    return out;
  }
};

}  // namespace

TEST_F(ClipCacheRuns, TwoHeadlessRunsWithOneDataFolderLogTheSameAndBuildNoClip) {
  const std::string first = run("first.txt", "", "--headless");
  EXPECT_TRUE(cachedClips().empty()) << "a run that nobody hears synthesizes no clip";
  const std::string second = run("second.txt", "", "--headless");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EXPECT_TRUE(cachedClips().empty());
}

TEST_F(ClipCacheRuns, TwoRunsWithSoundAndOneDataFolderLogTheSameAndTheSecondReadsTheMusic) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string withSound =
      "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" "
      "timeout 60 xvfb-run -a -s '-screen 0 540x960x24'";
  const std::string first = run("first.txt", withSound, "");
  const std::vector<fs::path> cached = cachedClips();
  ASSERT_FALSE(cached.empty()) << "the start scene's music is kept for the next run";
  struct stat before {};
  ASSERT_EQ(::stat(cached.front().c_str(), &before), 0);
  const std::string second = run("second.txt", withSound, "");
  // A window's frames follow the real clock, and so do the ad network's notifications: where
  // they fall between the game's own lines depends on how busy the machine is. What the cache
  // must not change is what is logged, line for line.
  EXPECT_EQ(sortedLines(first), sortedLines(second));
  EXPECT_FALSE(first.empty());
  struct stat after {};
  ASSERT_EQ(::stat(cached.front().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "read, not built and written again";
}
