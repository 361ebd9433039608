// A run's replay file plays it back exactly: a headless run of a level's bot writes a file into
// the data folder's replays/, and `--replay FILE` gives the same log and the same final store
// (in a fresh data folder, whose saved progress it does not touch). Files of another version,
// damaged ones, and ones naming scenes the game lacks are refused with exit 2.
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Bots.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

using testing_support::quoted;
using testing_support::readFile;

struct Played {
  const char* name;
  const char* scene;  // "" for the start scene: the menus first, into "Level 1"
  const char* bot;    // tests/data/bots/<bot>.txt
  int seconds;
  const char* ads = "";  // the test ad network's settings, when not the defaults
};

std::ostream& operator<<(std::ostream& os, const Played& p) { return os << p.name; }

struct Outcome {
  int code = -1;
  std::string out, err;
};

// `env`: more variables for the run ("HOME=... ").
Outcome runFootball(const fs::path& dir, const std::string& args, const std::string& env = "") {
  fs::create_directories(dir);
  const std::string cmd = "cd " + quoted(dir.string()) + " && " + env + "FOOTBALL_SCENES_DIR=" + quoted(FOOTBALL_SCENES_DIR) +
                          " " + quoted(FOOTBALL_EXE) + " --headless " + args + " >out.txt 2>err.txt </dev/null";
  const int status = std::system(cmd.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir / "out.txt"), readFile(dir / "err.txt")};
}

// The files of a folder with that extension (".replay").
std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (e.path().extension() == extension) files.push_back(e.path());
  }
  return files;
}

std::vector<fs::path> replayFiles(const fs::path& folder) { return filesIn(folder, ".replay"); }

class ReplayRun : public ::testing::TestWithParam<Played> {
 protected:
  fs::path tmp = testing_support::testFolder("football-replay");
  void SetUp() override { fs::remove_all(tmp); }
  void TearDown() override { fs::remove_all(tmp); }
};

TEST_P(ReplayRun, GivesTheLogAndStoreOfTheRunThatWroteIt) {
  const Played& p = GetParam();
  fs::create_directories(tmp);
  std::string script;
  std::string where;
  if (*p.scene) {
    script = (fs::path(FOOTBALL_TEST_DATA) / "bots" / (std::string(p.bot) + ".txt")).string();
    where = "--scene " + quoted(p.scene);
  } else {
    // The player's way in: the home screen, the mode, the level, then the bot's kicks.
    std::ofstream(tmp / "menus.txt") << "5 button Play Button\n6 button Mode 1\n7 button Level Button 1\n"
                                        "7.6 button Play Level 1\n"
                                     << testing_support::shiftedBot(p.bot, 7.6 + 3.0 / 60.0);
    script = (tmp / "menus.txt").string();
  }
  if (*p.ads) {
    std::ofstream(tmp / "ads.json") << p.ads;
    where += " --ads " + testing_support::quoted((tmp / "ads.json").string());
  }
  // The recorded run starts from a store an earlier run left (its coins, its stars, its
  // cleared levels): the playback, in a fresh data folder, must start from that store.
  const std::string run = "--seed 11 --data-dir data " + where + " --input " + testing_support::quoted(script) + " --duration " +
                          std::to_string(p.seconds) + " --dump-prefs prefs.txt";
  const Outcome earlier = runFootball(tmp / "first", run);
  ASSERT_EQ(earlier.code, 0) << earlier.err;
  ASSERT_FALSE(readFile(tmp / "first" / "prefs.txt").empty()) << "the earlier run left something in the store";
  fs::remove_all(tmp / "first" / "data" / "replays");
  const Outcome first = runFootball(tmp / "first", run);
  ASSERT_EQ(first.code, 0) << first.err;
  const std::vector<fs::path> files = replayFiles(tmp / "first" / "data" / "replays");
  ASSERT_EQ(files.size(), 1u) << "one level played, one replay file";
  const std::string replay = readFile(files[0]);
  EXPECT_LT(replay.size(), 200u * 1024) << "a replay of a level is small";

  const Outcome again =
      runFootball(tmp / "again", "--data-dir other --replay " + quoted(files[0].string()) + " --dump-prefs prefs.txt");
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_FALSE(first.out.empty());
  EXPECT_EQ(again.out, first.out) << "the log of the playback is the log of the run";
  EXPECT_EQ(readFile(tmp / "again" / "prefs.txt"), readFile(tmp / "first" / "prefs.txt"));
  EXPECT_FALSE(fs::exists(tmp / "again" / "other" / "prefs.db")) << "a playback leaves the saved progress alone";
  EXPECT_FALSE(fs::exists(tmp / "again" / "other" / "replays")) << "a playback records nothing";
}

const Played kPlayed[] = {
    {"level_01", "Level 1", "level_01", 40},   // the race against the opponent's balls
    {"level_06", "Level 6", "level_06", 40},   // goals against the keeper
    {"level_12", "Level 12", "level_12", 30},  // counted targets
    {"level_20", "Level 20", "level_20", 40},
    {"practise", "Practise", "practise", 30},     // the training ground
    {"menus_then_level_01", "", "level_01", 45},  // from the home screen through the menus
    // The ad network's settings go with the file: no banner, an interstitial that fails once, late.
    {"level_06_with_ads", "Level 6", "level_06", 40,
     R"({"interstitial": {"load": ["nofill", "fill"]}, "banner": {"load": "nofill"}, "latency": 2.5})"},
};

INSTANTIATE_TEST_SUITE_P(Levels, ReplayRun, ::testing::ValuesIn(kPlayed),
                         [](const auto& p) { return std::string(p.param.name); });

// WATCH AGAIN on the win window writes the level's replay so far (a headless run names it),
// and the same file, written again when the level ends, still plays the whole run back.
TEST(ReplayWatchAgain, TheWinWindowsButtonWritesTheLevelsReplay) {
  const fs::path tmp = testing_support::testFolder("football-replay-watch");
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  std::ofstream(tmp / "win.txt") << testing_support::shiftedBot("level_06", 0) << "44 button Win Watch Again\n";
  const Outcome first = runFootball(tmp / "first", "--data-dir data --scene 'Level 6' --duration 47 --input " +
                                                       testing_support::quoted((tmp / "win.txt").string()));
  ASSERT_EQ(first.code, 0) << first.err;
  const std::vector<fs::path> files = replayFiles(tmp / "first" / "data" / "replays");
  ASSERT_EQ(files.size(), 1u) << "one file for the level, written at WATCH AGAIN and again at the end";
  const std::string relative = (fs::path("data") / "replays" / files[0].filename()).string();
  EXPECT_NE(first.err.find("watch again: the replay so far is " + relative), std::string::npos) << first.err;
  const Outcome again = runFootball(tmp / "again", "--replay " + testing_support::quoted(files[0].string()));
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.out, first.out);
  fs::remove_all(tmp);
}

// SHARE on the win window: 3 s of the best goal's instant replay as an animated GIF in the
// user's pictures folder (XDG), named on the terminal; read back by a decoder of its own (the
// standard library of Python, no GIF library) for its frames, their size and their movement.
std::vector<fs::path> gifsIn(const fs::path& folder) { return filesIn(folder, ".gif"); }

// What tests/scripts/gif_check.py (the standard library's own decoding) says of a shared GIF:
// "" when it holds 30 frames of 240 x 400, each changing from the one before; else its report.
std::string sharedGifProblems(const fs::path& gif, const fs::path& report) {
  const std::string check = "python3 " + testing_support::quoted(std::string(FOOTBALL_TEST_DATA) + "/../scripts/gif_check.py") +
                            " " + testing_support::quoted(gif.string()) + " 30 240 400 > " +
                            testing_support::quoted(report.string()) + " 2>&1";
  const int status = std::system(check.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : readFile(report) + " ";
}

// A home whose user-dirs.dirs names "$HOME/My Pictures"; the variables of a run that uses it.
std::string picturesHome(const fs::path& home) {
  fs::create_directories(home / "config");
  std::ofstream(home / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/My Pictures\"\n";
  return "HOME=" + testing_support::quoted(home.string()) +
         " XDG_CONFIG_HOME=" + testing_support::quoted((home / "config").string()) + " ";
}

TEST(ReplayShare, TheWinWindowsShareWritesTheBestGoalAsAGif) {
#if !FOOTBALL_HAVE_GIFLIB
  GTEST_SKIP() << "this build has no giflib, so it writes no GIFs";
#endif
#if FOOTBALL_TESTS_EMULATED
  // SHARE makes the GIF in a second process of the game, which starts its own executable: under
  // the user-mode emulator of a cross build's tests (no binfmt handler) that cannot start.
  GTEST_SKIP() << "the game cannot start a process of itself under the emulator";
#endif
  const fs::path tmp = testing_support::testFolder("football-replay-share");
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  std::ofstream(tmp / "win.txt") << testing_support::shiftedBot("level_06", 0) << "44 button Win Share\n";
  const Outcome run = runFootball(
      tmp / "run",
      "--data-dir data --scene 'Level 6' --duration 45 --input " + testing_support::quoted((tmp / "win.txt").string()),
      picturesHome(tmp / "home"));
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<fs::path> gifs = gifsIn(tmp / "home" / "My Pictures");
  ASSERT_EQ(gifs.size(), 1u) << run.err;
  EXPECT_NE(run.err.find("share: the goal is saved as " + gifs[0].string()), std::string::npos) << run.err;
  EXPECT_LE(fs::file_size(gifs[0]), 2u << 20);
  EXPECT_EQ(sharedGifProblems(gifs[0], tmp / "check.txt"), "");

  // The run's replay played back: a playback keeps no replay to give a second process, so the
  // same SHARE makes the frames inside the run, from the best goal's kept way.
  const std::vector<fs::path> files = replayFiles(tmp / "run" / "data" / "replays");
  ASSERT_EQ(files.size(), 1u);
  const Outcome again = runFootball(tmp / "again", "--replay " + quoted(files[0].string()), picturesHome(tmp / "home2"));
  ASSERT_EQ(again.code, 0) << again.err;
  const std::vector<fs::path> made = gifsIn(tmp / "home2" / "My Pictures");
  ASSERT_EQ(made.size(), 1u) << again.err;
  EXPECT_NE(again.err.find("share: the goal is saved as " + made[0].string()), std::string::npos) << again.err;
  EXPECT_LE(fs::file_size(made[0]), 2u << 20);
  EXPECT_EQ(sharedGifProblems(made[0], tmp / "check-again.txt"), "");
  fs::remove_all(tmp);
}

// A file the game cannot play exactly is refused before the run starts, with its reason.
class ReplayRefusal : public ::testing::Test {
 protected:
  fs::path tmp = testing_support::testFolder("football-replay-refused");
  void SetUp() override { fs::remove_all(tmp); }
  void TearDown() override { fs::remove_all(tmp); }
};

TEST_F(ReplayRefusal, AnotherVersionADamagedFileOrAnUnknownSceneExitsTwo) {
  const fs::path bot = fs::path(FOOTBALL_TEST_DATA) / "bots" / "level_06.txt";
  const Outcome made = runFootball(
      tmp / "made", "--data-dir data --scene 'Level 6' --duration 8 --input " + testing_support::quoted(bot.string()));
  ASSERT_EQ(made.code, 0) << made.err;
  const std::vector<fs::path> files = replayFiles(tmp / "made" / "data" / "replays");
  ASSERT_EQ(files.size(), 1u);
  const std::string good = readFile(files[0]);
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
  };
  const std::string version = good.substr(good.find("\"version\":\"") + 11);
  const std::string ownVersion = version.substr(0, version.find('"'));
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"other_version", replaced("\"version\":\"" + ownVersion + "\"", "\"version\":\"0.0.1-old\""),
       "a replay of version 0.0.1-old; this is version"},
      {"cut_short", good.substr(0, good.size() / 2), "its JSON is damaged"},
      {"not_json", "hello\n", "its JSON is damaged"},
      {"unknown_level", replaced("\"level\":\"Level 6\"", "\"level\":\"../../etc/passwd\""), "are not both scenes"},
      {"input_past_the_end", replaced("\"inputs\":[", "\"inputs\":[[999999999,\"down\",1.0,2.0],"), "input 1's frame"},
      {"unknown_key", replaced("\"inputs\":[", "\"inputs\":[[0,\"key\",\"f13\"],"), "names no key"},
      {"no_frame_length", replaced("\"frameLengths\":[[0,", "\"frameLengths\":[[0,-"), "seconds are not above 0"},
  };
  for (const Case& c : cases) {
    const fs::path file = tmp / (std::string(c.name) + ".replay");
    std::ofstream(file, std::ios::binary) << c.text;
    const Outcome r = runFootball(tmp / c.name, "--replay " + quoted(file.string()));
    EXPECT_EQ(r.code, 2) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(file.string()), std::string::npos) << c.name << ": the message names the file";
    EXPECT_TRUE(r.out.empty()) << c.name << ": nothing was played";
  }
  // Not a regular file, and one larger than a replay can be.
  fs::create_directories(tmp / "a folder.replay");
  EXPECT_EQ(runFootball(tmp / "folder", "--replay " + quoted((tmp / "a folder.replay").string())).code, 2);
  {
    std::ofstream big(tmp / "big.replay", std::ios::binary);
    big.seekp((17 << 20) - 1);
    big.put('}');
  }
  const Outcome big = runFootball(tmp / "big", "--replay " + quoted((tmp / "big.replay").string()));
  EXPECT_EQ(big.code, 2);
  EXPECT_NE(big.err.find("larger than a replay can be"), std::string::npos) << big.err;
}

// Only the newest 20 replays stay; those the player moved into kept/ stay whatever their age.
TEST_F(ReplayRefusal, TheNewestTwentyAndTheKeptOnesStay) {
  const fs::path replays = tmp / "rot" / "data" / "replays";
  fs::create_directories(replays / "kept");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (int i = 0; i < 25; ++i) {
    const fs::path f = replays / ("2020010" + std::to_string(i) + "-old.replay");
    std::ofstream(f) << "{}";
    fs::last_write_time(f, old + std::chrono::minutes(i));
  }
  std::ofstream(replays / "kept" / "my goal.replay") << "{}";
  std::ofstream(replays / "notes.txt") << "mine";
  ASSERT_EQ(runFootball(tmp / "rot", "--data-dir data --scene 'Level 6' --duration 1").code, 0);
  const std::vector<fs::path> left = replayFiles(replays);
  EXPECT_EQ(left.size(), 20u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(fs::exists(replays / ("2020010" + std::to_string(i) + "-old.replay"))) << "the oldest go first: " << i;
  }
  EXPECT_TRUE(fs::exists(replays / "20200106-old.replay"));
  EXPECT_TRUE(fs::exists(replays / "kept" / "my goal.replay"));
  EXPECT_TRUE(fs::exists(replays / "notes.txt"));
}

}  // namespace
