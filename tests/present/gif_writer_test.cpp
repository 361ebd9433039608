// The GIF writer: frames encoded into memory (what a browser page downloads) and into a file
// (the pictures folder) give the same bytes, which Python's standard library alone decodes
// (tests/scripts/gif_check.py); what it cannot encode is refused with its reason and no bytes.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/present/GifWriter.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

// `count` frames of w x h: a sky, and a red square that moves right by 2 pixels a frame.
engine::GifFrames movingSquare(int count, int w, int h) {
  engine::GifFrames frames;
  frames.width = w;
  frames.height = h;
  for (int i = 0; i < count; ++i) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        const bool square = x >= 2 * i && x < 2 * i + 4 && y >= 2 && y < 6;
        p[0] = square ? 230 : 120;
        p[1] = square ? 20 : 180;
        p[2] = square ? 20 : 230;
        p[3] = 255;
      }
    frames.rgba.push_back(std::move(rgba));
  }
  return frames;
}

TEST(GifWriter, FramesInMemoryAndInAFileAreOneGifThatDecodes) {
#if !FOOTBALL_HAVE_GIFLIB
  GTEST_SKIP() << "this build has no giflib";
#endif
  const engine::GifFrames frames = movingSquare(5, 24, 10);
  std::vector<uint8_t> bytes;
  ASSERT_FALSE(engine::encodeGif(frames, 1u << 20, bytes));
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
  const fs::path tmp = testing_support::testFolder("gif-writer");
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  const fs::path file = tmp / "square.gif";
  ASSERT_FALSE(engine::writeGif(frames, file, 1u << 20));
  const std::string written = testing_support::readFile(file);
  EXPECT_EQ(written, std::string(bytes.begin(), bytes.end()));
  EXPECT_NE(fs::status(file).permissions() & fs::perms::others_read, fs::perms::none);
  const std::string check = "python3 " + testing_support::quoted(std::string(FOOTBALL_TEST_DATA) + "/../scripts/gif_check.py") +
                            " " + testing_support::quoted(file.string()) + " 5 24 10 > " +
                            testing_support::quoted((tmp / "check.txt").string()) + " 2>&1";
  const int status = std::system(check.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testing_support::readFile(tmp / "check.txt");
  fs::remove_all(tmp);
}

TEST(GifWriter, WhatCannotBeEncodedIsRefusedWithNoBytes) {
#if !FOOTBALL_HAVE_GIFLIB
  GTEST_SKIP() << "this build has no giflib";
#endif
  engine::GifFrames wrongSize = movingSquare(2, 24, 10);
  wrongSize.rgba[1].pop_back();
  struct Case {
    const char* what;
    engine::GifFrames frames;
    std::uintmax_t maxBytes;
    const char* reason;
  };
  const Case cases[] = {
      {"no frames", movingSquare(0, 24, 10), 1u << 20, "no frames"},
      {"no size", movingSquare(1, 0, 10), 1u << 20, "no frames"},
      {"a frame of another size", wrongSize, 1u << 20, "wrong size"},
      {"larger than allowed", movingSquare(5, 24, 10), 40, "larger than"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes{1, 2, 3};
    const std::optional<std::string> err = engine::encodeGif(c.frames, c.maxBytes, bytes);
    ASSERT_TRUE(err) << c.what;
    EXPECT_NE(err->find(c.reason), std::string::npos) << c.what << ": " << *err;
    EXPECT_TRUE(bytes.empty()) << c.what;
  }
}

}  // namespace
