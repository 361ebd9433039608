// The keyboard in the game's own scenes, played headless through the executable: P and Space
// press the level's pause button and then its resume button, M presses the home screen's sound
// switch (its choice is stored as the switch stores it) and works the same switch in a level, a
// menu and the training ground, and a key goes to no button hidden under an open window.
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

using testing_support::quoted;
using testing_support::readFile;

struct Played {
  int code = -1;
  std::string err, prefs;
};

class KeysEndToEnd : public ::testing::Test {
 protected:
  fs::path tmp = testing_support::testFolder("keys-e2e");
  void SetUp() override { fs::create_directories(tmp); }
  void TearDown() override { fs::remove_all(tmp); }

  // The game from `scene` for `seconds` with the input script `script`, from a fresh store.
  Played play(const std::string& scene, const std::string& script, double seconds) {
    fs::remove_all(tmp / "data");
    std::ofstream(tmp / "script.txt") << script;
    const std::string cmd = "cd " + quoted(tmp.string()) + " && FOOTBALL_SCENES_DIR=" + quoted(FOOTBALL_SCENES_DIR) + " " +
                            quoted(FOOTBALL_EXE) + " --headless --scene " + quoted(scene) + " --duration " +
                            std::to_string(seconds) +
                            " --data-dir data --input script.txt --dump-prefs prefs.txt >out.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    Played r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readFile(tmp / "err.txt");
    r.prefs = readFile(tmp / "prefs.txt");
    return r;
  }
};

}  // namespace

TEST_F(KeysEndToEnd, POrSpacePausesALevelThroughItsPauseButtonAndResumesThroughTheWindowsButton) {
  // After the count-down. The script's `button Resume` is a run error (exit 3) unless the
  // pause window's resume button is up and clickable at that moment.
  struct Case {
    const char* what;
    const char* script;
    int code;
  };
  const Case cases[] = {
      {"P opens the pause window", "5 key p\n6 button Resume\n", 0},
      {"Space opens it too", "5 key space\n6 button Resume\n", 0},
      {"P again closes it", "5 key p\n6 key p\n7 button Resume\n", 3},
      {"Space closes what P opened", "5 key p\n6 key space\n7 button Resume\n", 3},
      {"the window stays without a key", "5 button Pause\n6.5 button Resume\n", 0},
      {"a key no button lists does nothing", "5 key q\n6 button Resume\n", 3},
  };
  for (const Case& c : cases) {
    const Played r = play("Level 4", c.script, 8);
    EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.err;
    if (c.code == 3) {
      EXPECT_NE(r.err.find("script.txt"), std::string::npos) << c.what << "\n" << r.err;
      EXPECT_NE(r.err.find("'Resume'"), std::string::npos) << c.what << "\n" << r.err;
    }
  }
}

TEST_F(KeysEndToEnd, MPressesTheHomeScreensSoundSwitch) {
  const Played once = play("Home", "2 key m\n", 3);
  EXPECT_NE(once.prefs.find("soundImag=Off\n"), std::string::npos) << once.prefs;
  const Played twice = play("Home", "2 key m\n2.5 key m\n", 3);
  EXPECT_NE(twice.prefs.find("soundImag=On\n"), std::string::npos) << twice.prefs;
  const Played none = play("Home", "2 key p\n", 3);
  EXPECT_EQ(none.code, 0);
  EXPECT_EQ(none.prefs.find("soundImag"), std::string::npos) << "P means nothing on the home screen";
}

TEST_F(KeysEndToEnd, MSwitchesTheSoundInTheOtherScreensToo) {
  struct Case {
    const char* scene;
    const char* script;
    const char* stored;
  };
  const Case cases[] = {
      {"Level 2", "5 key m\n", "soundImag=Off\n"},
      {"Level 2", "5 key m\n5.5 key m\n", "soundImag=On\n"},
      {"Level 4", "5 key p\n5.5 key m\n", "soundImag=Off\n"},  // over the pause window
      {"Mode", "2 key m\n", "soundImag=Off\n"},
      {"Training", "2 key m\n", "soundImag=Off\n"},
  };
  for (const Case& c : cases) {
    const Played r = play(c.scene, c.script, 6);
    EXPECT_EQ(r.code, 0) << c.scene << "\n" << r.err;
    EXPECT_NE(r.prefs.find(c.stored), std::string::npos) << c.scene << ": " << c.script << r.prefs;
  }
}

TEST_F(KeysEndToEnd, AKeyReachesNoButtonUnderAnOpenWindow) {
  // The home screen's exit question covers the sound button: M does not switch the sound.
  const Played r = play("Home", "2 key back\n3 key m\n", 4);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.prefs.find("soundImag"), std::string::npos) << r.prefs;
}
