// Where the window opens, what is remembered of it, and where an F12 screenshot goes: the plain
// arithmetic and the small files, without a display.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/runner/UserFolders.h"
#include "platform/runner/WindowPlacement.h"
#include "support/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(WindowPlacement, TheFittedWindowHasTheGamesShapeAndLiesInsideTheUsableArea) {
  struct Case {
    ScreenRect usable;
    ScreenRect window;
  };
  const Case cases[] = {
      {{0, 0, 1280, 720}, {445, 36, 389, 648}},                                                    // wide: the height decides
      {{0, 0, 800, 480}, {270, 24, 259, 432}},         {{0, 0, 1920, 1040}, {679, 52, 562, 936}},  // a taskbar below
      {{0, 32, 1920, 1048}, {677, 84, 566, 943}},       // a panel above: the area starts lower
      {{1920, 0, 1080, 1920}, {1974, 150, 972, 1620}},  // a second, upright screen: the width decides
      {{0, 0, 300, 1080}, {15, 315, 270, 450}},         // narrow: the width decides
  };
  for (const Case& c : cases) {
    const ScreenRect w = fittedWindow(c.usable);
    EXPECT_EQ(w, c.window) << c.usable.w << "x" << c.usable.h;
    EXPECT_GE(w.x, c.usable.x);
    EXPECT_GE(w.y, c.usable.y);
    EXPECT_LE(w.x + w.w, c.usable.x + c.usable.w);
    EXPECT_LE(w.y + w.h, c.usable.y + c.usable.h);
    EXPECT_NEAR(static_cast<double>(w.w) / w.h, 0.6, 0.003);
  }
}

TEST(WindowPlacement, AGivenSizeIsCentredOrPutAtTheTopLeftWhenTooBig) {
  EXPECT_EQ(placedWindow({0, 0, 1280, 720}, 300, 500), (ScreenRect{490, 110, 300, 500}));
  EXPECT_EQ(placedWindow({0, 30, 800, 450}, 600, 1000), (ScreenRect{100, 30, 600, 1000}));
  EXPECT_EQ(placedWindow({100, 0, 800, 480}, 2000, 300), (ScreenRect{100, 90, 2000, 300}));
  EXPECT_TRUE(fitsIn({0, 0, 800, 480}, 800, 480));
  EXPECT_FALSE(fitsIn({0, 0, 800, 480}, 389, 648));
  EXPECT_FALSE(fitsIn({0, 0, 800, 480}, 0, 100));
}

class WindowSettingsFile : public ::testing::Test {
 protected:
  fs::path folder = testing_support::testFolder("window-settings");
  fs::path file = folder / "window.txt";
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }
};

TEST_F(WindowSettingsFile, WhatIsWrittenIsReadBack) {
  EXPECT_FALSE(readWindowSettings(file)) << "no file: nothing remembered";
  ASSERT_TRUE(writeWindowSettings(file, {389, 648, true}));
  EXPECT_EQ(readWindowSettings(file), (WindowSettings{389, 648, true}));
  ASSERT_TRUE(writeWindowSettings(file, {300, 500, false}));
  EXPECT_EQ(testing_support::readFile(file), "width=300\nheight=500\nfullscreen=0\n");
  EXPECT_FALSE(writeWindowSettings(folder / "no" / "such" / "window.txt", {1, 1, false}));
}

TEST_F(WindowSettingsFile, AFileWithAnythingElseCountsAsNone) {
  for (const char* text :
       {"", "width=300\n", "width=300\nheight=500\nfullscreen=2\n", "width=0\nheight=500\n", "width=300\nheight=99999\n",
        "width=300\nheight=500\ncolour=red\n", "width=-3\nheight=500\n", "width=3e2\nheight=500\n", "garbage\n",
        "width=300\nheight=123456789012\n"}) {  // too big for any number: no exception either
    std::ofstream(file, std::ios::trunc) << text;
    EXPECT_FALSE(readWindowSettings(file)) << text;
  }
  std::ofstream(file, std::ios::trunc) << "fullscreen=1\nheight=500\nwidth=300\n";
  EXPECT_EQ(readWindowSettings(file), (WindowSettings{300, 500, true})) << "in any order";
}

TEST_F(WindowSettingsFile, AFifoInItsPlaceNeitherHoldsTheStartNorTheExit) {
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  EXPECT_FALSE(readWindowSettings(file)) << "read without waiting for a writer";
  ASSERT_TRUE(writeWindowSettings(file, {300, 500, false})) << "replaced, not written through";
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(readWindowSettings(file), (WindowSettings{300, 500, false}));
  EXPECT_FALSE(fs::exists(folder / "window.txt.part"));
}

TEST(UserFolders, ThePicturesFolderIsTheUserDirsOneElsePicturesInHome) {
  struct Case {
    const char* home;
    const char* userDirs;
    const char* folder;
  };
  const Case cases[] = {
      {"/home/ann", "", "/home/ann/Pictures"},
      {"/home/ann", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
      {"/home/ann", "# a comment\nXDG_PICTURES_DIR=\"/data/photos\"\n", "/data/photos"},
      {"/home/ann", "XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ann/Pictures"},  // the home itself: not a folder of its own
      {"/home/ann", "XDG_PICTURES_DIR=\"relative\"\n", "/home/ann/Pictures"},
      {"/home/ann", "XDG_PICTURES_DIR=$HOME/Unquoted\n", "/home/ann/Pictures"},
      {"", "XDG_PICTURES_DIR=\"/data/photos\"\n", "/data/photos"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picturesFolderFrom(c.home, c.userDirs), fs::path(c.folder)) << c.home << " | " << c.userDirs;
  }
}

TEST(UserFolders, ANewPictureNeverReplacesAnOldOne) {
  const fs::path folder = testing_support::testFolder("pictures");
  fs::create_directories(folder);
  const fs::path first = newPictureFile(folder, "football", 1700000000);
  EXPECT_EQ(first.filename().string().rfind("football-2023111", 0), 0u) << first;
  EXPECT_EQ(first.extension(), ".png");
  std::ofstream(first) << "x";
  const fs::path second = newPictureFile(folder, "football", 1700000000);
  EXPECT_NE(second, first);
  EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
