// Built clips kept on disk between runs: a stored clip comes back sample for sample for the
// build that wrote it and for no other, a damaged file is never used, and the clip table reads
// the cache instead of calling the generator.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/ClipCache.h"
#include "platform/audio/Clips.h"
#include "support/Files.h"

namespace fs = std::filesystem;
using namespace engine::audio;

namespace {

class ClipCacheFiles : public ::testing::Test {
 protected:
  fs::path folder = testing_support::testFolder("clip-cache");
  void SetUp() override {
    fs::remove_all(folder);
    useClipCache(folder, "build-a");
  }
  void TearDown() override {
    useClipCache({}, {});
    fs::remove_all(folder);
  }
  static Clip tone(const std::string& name, size_t count) {
    Clip c;
    c.name = name;
    c.sampleRate = 22050;
    for (size_t i = 0; i < count; ++i) c.samples.push_back(int16_t(i * 37 % 65536 - 32768));
    return c;
  }
  std::vector<fs::path> files() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
    return out;
  }
};

}  // namespace

TEST_F(ClipCacheFiles, AStoredClipComesBackWholeForItsBuildOnly) {
  EXPECT_FALSE(clipcache::load("whistle"));
  const Clip whistle = tone("whistle", 10001);  // an odd byte count past the last whole word
  clipcache::store(whistle);
  auto back = clipcache::load("whistle");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "whistle");
  EXPECT_EQ(back->sampleRate, 22050);
  EXPECT_EQ(back->samples, whistle.samples);
  EXPECT_FALSE(clipcache::load("whistle 2"));

  useClipCache(folder, "build-b");  // a new build of the game
  EXPECT_FALSE(clipcache::load("whistle"));
  clipcache::store(tone("whistle", 500));
  EXPECT_EQ(files().size(), 1u) << "the other build's file of the clip is gone";
  useClipCache(folder, "");  // no key: off
  EXPECT_FALSE(clipcache::load("whistle"));
  clipcache::store(tone("drum", 10));
  EXPECT_EQ(files().size(), 1u);
}

TEST_F(ClipCacheFiles, ADamagedFileIsNeverUsed) {
  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
  };
  const std::vector<Damage> damages = {
      {"cut short", [](std::string& b) { b.resize(b.size() - 3); }},
      {"one sample changed", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
      {"bytes added", [](std::string& b) { b += "xx"; }},
      {"not a clip file", [](std::string& b) { b[0] = 'X'; }},
      {"empty", [](std::string& b) { b.clear(); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    clipcache::store(tone("bell", 3000));
    ASSERT_EQ(files().size(), 1u);
    const fs::path file = files().front();
    std::string bytes = testing_support::readFile(file);
    d.apply(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(clipcache::load("bell"));
  }
}

TEST_F(ClipCacheFiles, TheClipTableReadsTheCacheInsteadOfTheGenerator) {
  int built = 0;
  auto generator = [&built] {
    ++built;
    return tone("ignored", 800);
  };
  clipcache::store(tone("cached chime", 1234));  // what an earlier run of this build left
  registerClip("cached chime", generator);
  const Clip* chime = clipNamed("cached chime");
  ASSERT_NE(chime, nullptr);
  EXPECT_EQ(built, 0);
  EXPECT_EQ(chime->samples.size(), 1234u);

  // A clip built by its generator is written for the next run.
  registerClip("fresh chime", generator);
  ASSERT_NE(clipNamed("fresh chime"), nullptr);
  EXPECT_EQ(built, 1);
  auto stored = clipcache::load("fresh chime");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->samples, clipNamed("fresh chime")->samples);

  // A replaced generator may make something else: neither read nor written.
  registerClip("cached chime", generator);
  EXPECT_EQ(clipNamed("cached chime")->samples.size(), 800u);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(clipcache::load("cached chime")->samples.size(), 1234u);
  registerClip("cached chime", nullptr);
  registerClip("fresh chime", nullptr);
}
