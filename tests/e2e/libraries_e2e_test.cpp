// Which shared libraries a run loads, as the system's loader reports them (glibc's LD_DEBUG):
// a headless run that draws nothing loads none of SDL2, its mixer or its font library; one that
// takes a screenshot loads SDL2 and the font library when it draws the text, and the picture
// is taken; a run without the scenes variable finds the scenes beside its executable without
// SDL's help.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

class LoadedLibraries : public ::testing::Test {
 protected:
  fs::path dir = testing_support::testFolder("loaded-libraries");
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The loader's report (stderr) of a headless "Level 6" run with these flags.
  std::string loaderReport(const std::string& flags) {
    const std::string cmd = "cd " + testing_support::quoted(dir.string()) +
                            " && FOOTBALL_SCENES_DIR=" + testing_support::quoted(FOOTBALL_SCENES_DIR) + " LD_DEBUG=files " +
                            testing_support::quoted(FOOTBALL_EXE) + " --headless --scene 'Level 6' --seed 1 " +
                            "--data-dir data --duration 1.5 " + flags + " >log.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testing_support::readFile(dir / "err.txt");
    return testing_support::readFile(dir / "err.txt");
  }
};

}  // namespace

TEST_F(LoadedLibraries, OnlyARunThatDrawsLoadsSdl) {
  struct Case {
    const char* flags;
    bool draws;
  };
  const Case cases[] = {{"", false}, {"--screenshot shot.png --at 1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const std::string report = loaderReport(c.flags);
    if (report.find("file=libc.so.6") == std::string::npos) GTEST_SKIP() << "the loader does not report its files";
    EXPECT_EQ(report.find("file=libSDL2-2.0.so.0 [0];  needed by"), std::string::npos) << "SDL2 is not linked";
    EXPECT_EQ(report.find("file=libSDL2_mixer"), std::string::npos) << "no sound device headless";
    const bool sdl = report.find("file=libSDL2-2.0.so.0 [0];  dynamically loaded") != std::string::npos;
    const bool ttf = report.find("file=libSDL2_ttf-2.0.so.0 [0];  dynamically loaded") != std::string::npos;
    EXPECT_EQ(sdl, c.draws);
    EXPECT_EQ(ttf, c.draws);
    EXPECT_EQ(fs::exists(dir / "shot.png"), c.draws);
  }
}

// The folder of the executable is asked of the system, not of SDL (which would load it and the
// libraries it links): a copy of the game with a scenes folder beside it plays those scenes, and
// loads no SDL when it draws nothing.
TEST_F(LoadedLibraries, ARunWithoutTheScenesVariableFindsTheScenesBesideItsExecutableWithoutSdl) {
#if FOOTBALL_TESTS_EMULATED
  // A cross build's tests start the game through a script that runs the real executable under
  // the emulator: a copy of the script is not a copy of the game, beside which scenes could lie.
  GTEST_SKIP() << "the executable the tests start is the emulator's script";
#endif
  const fs::path copy = dir / "game" / "football";
  fs::create_directories(copy.parent_path() / "scenes");
  std::error_code ec;
  fs::create_hard_link(FOOTBALL_EXE, copy, ec);
  if (ec) fs::copy_file(FOOTBALL_EXE, copy);
  std::ofstream(copy.parent_path() / "scenes" / "build.json") << R"({"scenes": [{"name": "Beside", "file": "beside.json"}]})";
  std::ofstream(copy.parent_path() / "scenes" / "beside.json") << R"({"objects": [{"name": "Only Here"}]})";
  const std::string cmd = "cd " + testing_support::quoted(dir.string()) + " && env -u FOOTBALL_SCENES_DIR LD_DEBUG=files " +
                          testing_support::quoted(copy.string()) +
                          " --headless --scene Beside --data-dir data --duration 0.001 >log.txt 2>err.txt </dev/null";
  const int status = std::system(cmd.c_str());
  const std::string report = testing_support::readFile(dir / "err.txt");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  if (report.find("file=libc.so.6") == std::string::npos) GTEST_SKIP() << "the loader does not report its files";
  EXPECT_EQ(report.find("file=libSDL2-2.0.so.0"), std::string::npos);
}
