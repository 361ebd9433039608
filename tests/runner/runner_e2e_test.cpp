// The football executable run as a whole on the tiny scene folder tests/data/runner: exit codes
// and messages of bad command lines, scenes and scripts; the run's length bounded by --duration
// and by `quit`; the store dump; the default data folder; a headless screenshot.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/Files.h"

#include "platform/store/PrefStore.h"

namespace fs = std::filesystem;

namespace {

using testing_support::quoted;
using testing_support::readFile;

struct Outcome {
  int code = -1;
  std::string out, err;
};

class RunnerEndToEnd : public ::testing::Test {
 protected:
  fs::path tmp = testing_support::testFolder("runner-e2e");

  void SetUp() override { fs::create_directories(tmp / "home"); }
  void TearDown() override { fs::remove_all(tmp); }

  fs::path script(const std::string& text) {
    fs::path p = tmp / "script.txt";
    std::ofstream(p) << text;
    return p;
  }

  // Runs football with `args` (already quoted where needed); HOME and XDG_DATA_HOME point into
  // the test's folder so no run touches a real store.
  // `shell` runs first in the same shell (a ulimit, say).
  Outcome run(const std::string& args, const std::string& env = "", const std::string& shell = "") {
    std::string cmd = "cd " + quoted(tmp.string()) + " && " + shell +
                      " env -u XDG_DATA_HOME HOME=" + quoted((tmp / "home").string()) +
                      " FOOTBALL_SCENES_DIR=" + quoted(std::string(FOOTBALL_TEST_DATA) + "/runner") + " " + env + " " +
                      quoted(FOOTBALL_EXE) + " " + args + " >out.txt 2>err.txt </dev/null";
    int status = std::system(cmd.c_str());
    Outcome o;
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = readFile(tmp / "out.txt");
    o.err = readFile(tmp / "err.txt");
    return o;
  }
};

}  // namespace

TEST_F(RunnerEndToEnd, BadRequestsExitTwoNamingTheProblem) {
  struct Case {
    std::string args;
    std::string script;  // written to script.txt when not empty
    std::vector<std::string> fragments;
  };
  const std::vector<Case> cases = {
      {"--headless --bogus", "", {"unknown flag '--bogus'", "usage: football"}},
      {"--headless --duration soon", "", {"--duration needs a number"}},
      {"--headless --scene Nowhere", "", {"unknown scene 'Nowhere'", "'Pitch', 'Empty', 'Broken'"}},
      {"--headless --scene Broken", "", {"NoSuchComponent", "the scene 'Broken' was refused"}},
      {"--headless --input script.txt", "0 tap 1 2\n# fine so far\n1 hop 3 4\n", {"script.txt:3: unknown event 'hop'"}},
      {"--headless --input missing.txt", "", {"missing.txt: the input script cannot be read"}},
      {"--headless --input .", "", {".: the input script cannot be read"}},
      {"--headless --input home", "", {"home: the input script cannot be read"}},
      {"--headless --trace-bodies nowhere/trace.txt", "", {"cannot write the body trace nowhere/trace.txt"}},
  };
  for (const auto& c : cases) {
    if (!c.script.empty()) script(c.script);
    Outcome o = run(c.args);
    EXPECT_EQ(o.code, 2) << c.args << "\n" << o.err;
    for (const auto& f : c.fragments) EXPECT_NE(o.err.find(f), std::string::npos) << c.args << " -> " << o.err;
    EXPECT_EQ(o.out, "") << c.args << ": stdout carries only the game's log";
  }
}

// Files named by the command line or found in the data folder that are not what they claim
// are refused before the run starts, with exit 2 and a message naming them: a FIFO (which
// would block the start for ever), a device that never ends, a script or settings file over
// 16 MB, a store that is a FIFO or a symlink out of the data folder. Each run is bounded by
// `timeout`, so a run that blocks fails instead of hanging the test.
TEST_F(RunnerEndToEnd, FilesThatAreNotWhatTheyClaimAreRefused) {
  ASSERT_EQ(::mkfifo((tmp / "fifo").c_str(), 0600), 0);
  {
    std::ofstream big(tmp / "big.txt");
    const std::string comment = "# " + std::string(1022, 'x') + "\n";
    for (int i = 0; i <= 16 * 1024; ++i) big << comment;  // 16 MB and a line
  }
  fs::create_directories(tmp / "fifo-store");
  ASSERT_EQ(::mkfifo((tmp / "fifo-store" / "prefs.db").c_str(), 0600), 0);
  fs::create_directories(tmp / "linked-store");
  fs::create_directories(tmp / "elsewhere");
  fs::create_symlink(fs::path("..") / "elsewhere" / "prefs.db", tmp / "linked-store" / "prefs.db");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"--input fifo", "fifo: the input script cannot be read (it is a FIFO, not a regular file)"},
      {"--input /dev/zero", "/dev/zero: the input script cannot be read (it is a character device, not a regular file)"},
      {"--input big.txt", "big.txt: the input script cannot be read (it is larger than 16 MB)"},
      {"--ads fifo", "fifo: the ad settings cannot be read (it is a FIFO, not a regular file)"},
      {"--ads /dev/zero", "/dev/zero: the ad settings cannot be read (it is a character device, not a regular file)"},
      {"--ads big.txt", "big.txt: the ad settings cannot be read (it is larger than 16 MB)"},
      {"--data-dir fifo-store", "fifo-store/prefs.db\" is not a regular file (it is a FIFO)"},
      {"--data-dir linked-store", "linked-store/prefs.db\" lies outside the data folder"},
  };
  for (const auto& [args, message] : cases) {
    Outcome o = run("--headless --duration 1 " + args, "", "timeout 60");
    EXPECT_EQ(o.code, 2) << args << "\n" << o.err;
    EXPECT_NE(o.err.find(message), std::string::npos) << args << " -> " << o.err;
  }
  EXPECT_TRUE(fs::is_empty(tmp / "elsewhere")) << "nothing is written where the symlink leads";
  EXPECT_TRUE(fs::is_fifo(tmp / "fifo-store" / "prefs.db")) << "the FIFO is left as it was";
}

TEST_F(RunnerEndToEnd, RunsEndAtTheDurationOrAtQuit) {
  // A tap at a missing object is a run error (exit 3) if, and only if, the run reaches it.
  struct Case {
    std::string args;
    std::string script;
    int code;
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {"--headless --duration 1", "1.5 tap @Nobody\n", 0, ""},
      {"--headless --duration 1", "0.5 tap @Nobody\n", 3, "script.txt:1: no active object named 'Nobody'"},
      {"--headless --duration 5", "0.5 quit\n2 tap @Nobody\n", 0, ""},
      {"--headless --duration 5 --scene Pitch", "0.2 tap @Ball\n0.3 drag #Player 240 700 0.2\n0.4 button Nothing\n", 3,
       "no active button named 'Nothing'"},
      {"--headless --duration 5 --scene Empty", "0.2 tap @Ball\n", 3, "no active object named 'Ball'"},
  };
  for (const auto& c : cases) {
    script(c.script);
    Outcome o = run(c.args + " --input script.txt");
    EXPECT_EQ(o.code, c.code) << c.args << " / " << c.script << "\n" << o.err;
    if (!c.fragment.empty()) {
      EXPECT_NE(o.err.find(c.fragment), std::string::npos) << o.err;
    }
  }
  Outcome plain = run("--headless --duration 1");
  EXPECT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(plain.err, "");
}

TEST_F(RunnerEndToEnd, DumpPrefsWritesEveryKeySortedByKey) {
  {
    auto store = engine::PrefStore::open(tmp / "data" / "prefs.db");
    store->setInt("stars2", 3);
    store->setString("BallSelected", "Fire");
    store->setInt("Coins", 250);
    store->setInt("a", -1);
  }
  Outcome o = run("--headless --duration 0.1 --data-dir data --dump-prefs dump.txt");
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(readFile(tmp / "dump.txt"), "BallSelected=Fire\nCoins=250\na=-1\nstars2=3\n");
}

TEST_F(RunnerEndToEnd, TheStoreDefaultsToTheUserDataFolder) {
  {
    auto store = engine::PrefStore::open(tmp / "xdg" / "football" / "prefs.db");
    store->setInt("fromXdg", 1);
  }
  {
    auto store = engine::PrefStore::open(tmp / "home" / ".local" / "share" / "football" / "prefs.db");
    store->setInt("fromHome", 1);
  }
  Outcome xdg = run("--headless --duration 0.1 --dump-prefs dump.txt", "XDG_DATA_HOME=" + quoted((tmp / "xdg").string()));
  ASSERT_EQ(xdg.code, 0) << xdg.err;
  EXPECT_EQ(readFile(tmp / "dump.txt"), "fromXdg=1\n");
  Outcome home = run("--headless --duration 0.1 --dump-prefs dump.txt");
  ASSERT_EQ(home.code, 0) << home.err;
  EXPECT_EQ(readFile(tmp / "dump.txt"), "fromHome=1\n");
}

TEST_F(RunnerEndToEnd, TheBodyTraceHasALineForTheBallInEveryFrame) {
  Outcome o = run("--headless --duration 0.5 --scene Pitch --trace-bodies trace.txt");
  ASSERT_EQ(o.code, 0) << o.err;
  std::istringstream trace(readFile(tmp / "trace.txt"));
  int frames = 0;
  for (std::string line; std::getline(trace, line);) {
    ++frames;
    EXPECT_EQ(line.rfind(std::to_string(frames) + " Ball p 0x", 0), 0u) << line;
  }
  EXPECT_EQ(frames, 30);  // 0.5 s of 1/60 s frames
}

TEST_F(RunnerEndToEnd, AHeadlessScreenshotIsAPng) {
  Outcome o = run("--headless --duration 1 --screenshot shot.png --at 0.5");
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(readFile(tmp / "shot.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// A number too large for the machine in the start scene exits 2 naming the file, the object and
// the field; the same file loaded during play is refused on stderr and leaves the scene empty.
TEST_F(RunnerEndToEnd, ASceneWithANumberTooLargeIsRefusedNotAborted) {
  fs::create_directories(tmp / "scenes");
  std::ofstream(tmp / "scenes" / "build.json")
      << R"({"scenes": [{"name": "Start", "file": "start.json"}, {"name": "Huge", "file": "huge.json"}]})";
  std::ofstream(tmp / "scenes" / "start.json") << R"({"objects": [{"name": "Logo"}]})";
  std::ofstream(tmp / "scenes" / "huge.json") << R"({"objects": [{"name": "Ball", "position": [1e400, 0, 0]}]})";
  const std::string env = "FOOTBALL_SCENES_DIR=" + quoted((tmp / "scenes").string());
  Outcome start = run("--headless --duration 0.2 --scene Huge", env);
  EXPECT_EQ(start.code, 2) << start.err;
  EXPECT_NE(start.err.find("huge.json: not a usable value at object 'Ball' field 'position'"), std::string::npos) << start.err;
  EXPECT_NE(start.err.find("the scene 'Huge' was refused"), std::string::npos) << start.err;
}

// Over a file-size limit the store's writes fail with its error line and the game goes on
// (SIGXFSZ would end it in the middle of a win): every value stays in memory for the run. The
// run ends saying that the progress could not be saved, with exit 4.
TEST_F(RunnerEndToEnd, AFileSizeLimitFailsWritesInsteadOfEndingTheGame) {
  const std::string env = "FOOTBALL_SCENES_DIR=" + quoted(FOOTBALL_SCENES_DIR);
  const std::string bot = std::string(FOOTBALL_TEST_DATA) + "/bots/level_06.txt";
  Outcome o = run("--headless --scene 'Level 6' --duration 40 --data-dir data --dump-prefs dump.txt --input " + quoted(bot), env,
                  "ulimit -f 40 &&");
  EXPECT_EQ(o.code, 4) << o.err;
  EXPECT_NE(o.err.find("could not save"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("error: the run ends with progress that could not be saved"), std::string::npos) << o.err;
  EXPECT_NE(o.out.find("cleared 6"), std::string::npos);
  const std::string dump = readFile(tmp / "dump.txt");
  EXPECT_NE(dump.find("coin=400\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Levelcleared="), std::string::npos) << dump;
}

// The screens' language: --lang for the run, else the one stored by the settings screen, else
// the system's; a code the game does not speak is said and the screens stay English; the log
// is English in every language.
TEST_F(RunnerEndToEnd, TheScreensSpeakTheLanguageAskedForAndTheLogStaysEnglish) {
  const std::string scenes = "FOOTBALL_SCENES_DIR=" + quoted(std::string(FOOTBALL_TEST_DATA) + "/../../scenes");
  const std::string env = scenes + " LANG=C LC_ALL= LC_MESSAGES= LANGUAGE=";
  auto home = [&](const std::string& name, const std::string& args, const std::string& stored = "") {
    const fs::path data = tmp / ("data-" + name);
    fs::create_directories(data);
    if (!stored.empty()) engine::PrefStore::open(data / "prefs.db")->setString("settings/language", stored);
    const Outcome o = run("--headless --scene Home --duration 0.6 --screenshot " + name + ".png --at 0.5 --log - --data-dir " +
                              quoted(data.string()) + " " + args,
                          env);
    EXPECT_EQ(o.code, 0) << name << ": " << o.err;
    return std::make_pair(o, readFile(tmp / (name + ".png")));
  };
  const auto [en, enPicture] = home("en", "");
  const auto [de, dePicture] = home("de", "--lang de");
  const auto [fr, frPicture] = home("fr", "", "fr");
  const auto [over, overPicture] = home("over", "--lang fr", "de");
  const auto [unknown, unknownPicture] = home("xx", "--lang xx");
  ASSERT_FALSE(enPicture.empty());
  EXPECT_NE(dePicture, enPicture) << "--lang de drew the English screen";
  EXPECT_NE(frPicture, enPicture) << "the stored language was not used";
  EXPECT_NE(frPicture, dePicture);
  EXPECT_EQ(overPicture, frPicture) << "--lang fr did not win over the stored de";
  EXPECT_EQ(unknownPicture, enPicture);
  EXPECT_NE(unknown.err.find("--lang: the game does not speak 'xx'"), std::string::npos) << unknown.err;
  EXPECT_EQ(de.out, en.out) << "the log changed with the language";
  EXPECT_EQ(fr.out, en.out);
}
