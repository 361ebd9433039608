// The executable run headless through the player's choices: a store seeded with coins buys
// cash and a ball in the shop, the character screen picks the second character, and "Level 6"
// then shows the bought ball and the chosen keeper, told apart in the rendered frame.
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "platform/store/PrefStore.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

using testing_support::quoted;
using testing_support::readFile;

// Rows and columns of a part of the 480 x 800 frame, rows counted from the top.
struct Box {
  int top, bottom, left, right;
};
// Where the kicked ball and the keeper stand in "Level 6" through its main camera, with room.
constexpr Box kBall{562, 602, 222, 258};
constexpr Box kKeeper{291, 411, 188, 292};
constexpr Box kLawnCorner{700, 790, 10, 110};  // grass near no figure

struct Frame {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  // The mean of channel c (0 red, 1 green, 2 blue) over the box.
  double mean(const Box& b, int c) const {
    double sum = 0;
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x) sum += rgba[static_cast<size_t>((y * w + x) * 4 + c)];
    return sum / ((b.bottom - b.top) * (b.right - b.left));
  }
};

// The mean absolute difference of two frames over the box, all three channels.
double difference(const Frame& a, const Frame& b, const Box& box) {
  double sum = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      for (int c = 0; c < 3; ++c) {
        const size_t i = static_cast<size_t>((y * a.w + x) * 4 + c);
        sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
      }
  return sum / (3.0 * (box.bottom - box.top) * (box.right - box.left));
}

class ChoicesEndToEnd : public ::testing::Test {
 protected:
  fs::path tmp = testing_support::testFolder("football-choices");

  void SetUp() override { fs::create_directories(tmp); }
  void TearDown() override { fs::remove_all(tmp); }

  // Seeds the store of the data folder `data` with these balances.
  void seed(const std::string& data, int coins, int cash) {
    auto store = engine::PrefStore::open(tmp / data / "prefs.db");
    store->setInt("coin", coins);
    store->setInt("cash", cash);
  }

  // Runs the game headless on the data folder `data`; returns the dumped store.
  std::map<std::string, std::string> run(const std::string& data, const std::string& args, const std::string& script = "") {
    std::string input;
    if (!script.empty()) {
      std::ofstream(tmp / "script.txt") << script;
      input = " --input script.txt";
    }
    const std::string cmd = "cd " + quoted(tmp.string()) + " && FOOTBALL_SCENES_DIR=" + quoted(FOOTBALL_SCENES_DIR) + " " +
                            quoted(FOOTBALL_EXE) + " --headless --seed 1 --data-dir " + data + " --dump-prefs prefs.txt" + input +
                            " " + args + " >out.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(tmp / "err.txt");
    std::map<std::string, std::string> prefs;
    std::stringstream lines(readFile(tmp / "prefs.txt"));
    for (std::string l; std::getline(lines, l);) {
      const auto eq = l.find('=');
      if (eq != std::string::npos) prefs[l.substr(0, eq)] = l.substr(eq + 1);
    }
    return prefs;
  }

  // "Level 6" rendered at 6 s (the count-down over) from the data folder's store.
  Frame levelSix(const std::string& data, const std::string& png) {
    run(data, "--scene \"Level 6\" --duration 6.2 --screenshot " + png + " --at 6.0");
    Frame f;
    int channels = 0;
    unsigned char* px = stbi_load((tmp / png).c_str(), &f.w, &f.h, &channels, 4);
    EXPECT_NE(px, nullptr) << png;
    if (px) {
      f.rgba.assign(px, px + static_cast<size_t>(f.w) * static_cast<size_t>(f.h) * 4);
      stbi_image_free(px);
    }
    return f;
  }
};

TEST_F(ChoicesEndToEnd, ABallBoughtInTheShopIsTheOneKickedInTheLevel) {
  seed("data", 3000, 0);
  const auto shop = run("data", "--scene Shop",
                        "1 button Exchange 3000\n"  // 3000 coins for 100 cash
                        "2 button Entry 2\n"        // the gold ball, 100 cash
                        "3 quit\n");
  EXPECT_EQ(shop.at("coin"), "0");
  EXPECT_EQ(shop.at("cash"), "0");
  EXPECT_EQ(shop.at("BallPurchase_1"), "1");
  EXPECT_EQ(shop.at("PreferedBall"), "1");
  const Frame gold = levelSix("data", "gold.png");
  ASSERT_EQ(gold.w, 480);
  // the gold ball's white panels are tinted: much less blue than red where the ball stands
  EXPECT_GT(gold.mean(kBall, 0) - gold.mean(kBall, 2), 25.0);
  const Frame classic = levelSix("fresh", "classic.png");
  EXPECT_LT(std::abs(classic.mean(kBall, 0) - classic.mean(kBall, 2)), 25.0);
}

TEST_F(ChoicesEndToEnd, ABagsCashAndAnExchangeBuyABallThatTheLevelShows) {
  seed("data", 4000, 0);
  const auto home = run("data", "--scene Home --network off",
                        "0.5 button Bag Tier 1\n"      // 1000 coins; the bag panel opens 1 s later
                        "2.0 button Bag1 Bag\n"        // the bag opens, its flip button rises
                        "2.8 button Bag1 Flip Face\n"  // the card turns
                        "4.5 button Bag1 Flip Face\n"  // the claim: 25 cash
                        "6 button Shop Button\n"
                        "7 button Exchange 3000\n"  // 100 cash more
                        "8 button Entry 2\n"        // the gold ball for 100
                        "9 quit\n");
  EXPECT_EQ(home.at("coin"), "0");
  EXPECT_EQ(home.at("cash"), "25");
  EXPECT_EQ(home.at("BallPurchase_1"), "1");
  EXPECT_EQ(home.at("PreferedBall"), "1");
  const Frame gold = levelSix("data", "gold.png");
  ASSERT_EQ(gold.w, 480);
  EXPECT_GT(gold.mean(kBall, 0) - gold.mean(kBall, 2), 25.0);
}

TEST_F(ChoicesEndToEnd, TheSecondCharacterAndTheThirdBallChangeTheLevelWhereTheyStand) {
  seed("chosen", 0, 200);
  const auto chosen = run("chosen", "--scene \"Character Selection\"", "1 button Choose Belto\n2.5 quit\n");
  EXPECT_EQ(chosen.at("PreferedModel"), "1");
  const auto bought = run("chosen", "--scene Shop", "1 button Entry 3\n2 quit\n");
  EXPECT_EQ(bought.at("PreferedBall"), "2");
  const Frame mine = levelSix("chosen", "chosen.png");
  const Frame defaults = levelSix("defaults", "defaults.png");
  ASSERT_EQ(mine.w, defaults.w);
  ASSERT_EQ(mine.h, defaults.h);
  EXPECT_GT(difference(mine, defaults, kBall), 4.0);
  EXPECT_GT(difference(mine, defaults, kKeeper), 4.0);
  EXPECT_LT(difference(mine, defaults, kLawnCorner), 0.5);  // the rest of the frame is the same
}

}  // namespace
