// Mip levels made on the CPU: both roundings and the sample positions on small images worked out
// by hand, the sizes refused, and (on llvmpipe) every level made with this processor's rounding
// byte for byte against what the driver's glGenerateMipmap makes for the same image.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "platform/render/GlContext.h"
#include "platform/render/MipLevels.h"

namespace engine::render {
namespace {

// An image whose four channels all hold the given values, texel by texel.
std::vector<uint8_t> grey(const std::vector<int>& values) {
  std::vector<uint8_t> out;
  for (int v : values) out.insert(out.end(), 4, static_cast<uint8_t>(v));
  return out;
}

TEST(MipLevels, SmallImagesGiveTheDriversRoundingAndSamplePlaces) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<int> texels;   // level 0, one value a texel, rows bottom first
    std::vector<int> nearest;  // the expected level 1, each interpolation rounded to the nearest
    std::vector<int> down;     // and rounded down
  };
  const std::vector<Case> cases = {
      {"a pair's mean: 11.5", 2, 1, {10, 13}, {12}, {11}},
      {"a falling pair's mean: 11.5 from 13, down is towards minus infinity, not towards the first texel",
       2,
       1,
       {13, 10},
       {12},
       {11}},
      {"rows are averaged first, then the two rows (columns first would give 2 to the nearest, 0 down)",
       2,
       2,
       {0, 0, 1, 3},
       {1},
       {1}},
      {"the exact mean is 0.25: the upper row's 0.5 rounds up, or down", 2, 2, {0, 0, 0, 1}, {1}, {0}},
      {"an odd width samples the middle texel of three", 3, 1, {10, 50, 90}, {50}, {50}},
      {"five texels: 3/4 of the way from the first to the second, 1/4 from the fourth to the fifth",
       5,
       1,
       {0, 200, 0, 100, 36},
       {150, 84},
       {150, 84}},
      {"1/4 of the way down from 101 to 0 is 75.75", 5, 1, {0, 0, 0, 101, 0}, {0, 76}, {0, 75}},
      {"a column halves along y alone", 1, 4, {0, 10, 20, 40}, {5, 30}, {5, 30}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> image = grey(c.texels);
    for (LerpRounding rounding : {LerpRounding::Nearest, LerpRounding::Down}) {
      const char* how = rounding == LerpRounding::Nearest ? "to the nearest" : "down";
      const auto levels = mipLevels(c.w, c.h, image.data(), rounding);
      ASSERT_TRUE(levels) << c.what;
      ASSERT_FALSE(levels->empty()) << c.what;
      EXPECT_EQ((*levels)[0].rgba, grey(rounding == LerpRounding::Nearest ? c.nearest : c.down)) << c.what << ", " << how;
    }
  }
}

TEST(MipLevels, GoDownToOneTexelAndRefuseUnsureSizes) {
  const std::vector<uint8_t> image(37 * 13 * 4, 7);
  const auto levels = mipLevels(37, 13, image.data(), LerpRounding::Nearest);
  ASSERT_TRUE(levels);
  std::vector<std::pair<int, int>> sizes;
  for (const MipLevel& l : *levels) sizes.emplace_back(l.width, l.height);
  const std::vector<std::pair<int, int>> expected = {{18, 6}, {9, 3}, {4, 1}, {2, 1}, {1, 1}};
  EXPECT_EQ(sizes, expected);
  EXPECT_EQ(levels->back().rgba, grey({7})) << "a flat image stays flat";

  const uint8_t texel[4] = {1, 2, 3, 4};
  const auto single = mipLevels(1, 1, texel, LerpRounding::Nearest);
  ASSERT_TRUE(single);
  EXPECT_TRUE(single->empty()) << "a single texel has no level below it";

  // 255 and 511 put samples within the driver's float error of a half step.
  const std::vector<uint8_t> wide(511 * 2 * 4, 0);
  EXPECT_FALSE(mipLevels(511, 2, wide.data(), LerpRounding::Nearest));
  EXPECT_FALSE(mipLevels(2, 255, wide.data(), LerpRounding::Nearest));
  EXPECT_FALSE(mipLevels(0, 4, wide.data(), LerpRounding::Nearest));
}

// The levels glGenerateMipmap makes for `rgba` (w x h), read back one by one.
std::vector<std::vector<uint8_t>> driverLevels(int w, int h, const std::vector<uint8_t>& rgba) {
  GLuint tex = 0, fbo = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  std::vector<std::vector<uint8_t>> out;
  for (int level = 1; w > 1 || h > 1; ++level) {
    w = std::max(w / 2, 1);
    h = std::max(h / 2, 1);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, level);
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    out.push_back(std::move(px));
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &tex);
  return out;
}

TEST(MipLevels, MatchLlvmpipesGeneratedLevelsByteForByte) {
  std::string err;
  auto ctx = OffscreenContext::create(16, 16, &err);
  if (!ctx) GTEST_SKIP() << "no EGL display: " << err;
  GlInfo info;
  ASSERT_TRUE(checkCurrentContext(&err, &info)) << err;
  if (info.renderer.find("llvmpipe") == std::string::npos)
    GTEST_SKIP() << "the levels copy llvmpipe's arithmetic; this context is " << info.renderer;
  // x86-64 and arm64; elsewhere the renderer lets the driver make the levels.
  const std::optional<LerpRounding> rounding = llvmpipeRounding();
  if (!rounding) GTEST_SKIP() << "llvmpipe's rounding on this processor has not been compared with the driver's";
  // The game's texture sizes (particles, sprites, the stands' and the net's pictures, world
  // texts) and odd ones along either axis.
  const std::vector<std::pair<int, int>> sizes = {{32, 32},  {128, 128}, {512, 512}, {64, 64},  {36, 24}, {172, 20},
                                                  {176, 32}, {420, 72},  {52, 52},   {16, 8},   {37, 13}, {33, 33},
                                                  {5, 1},    {1, 7},     {1000, 3},  {136, 120}};
  std::mt19937 random(11);
  for (auto [w, h] : sizes) {
    std::vector<uint8_t> image(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (uint8_t& b : image) b = static_cast<uint8_t>(random() & 0xFF);
    const auto mine = mipLevels(w, h, image.data(), *rounding);
    ASSERT_TRUE(mine) << w << "x" << h;
    const auto driver = driverLevels(w, h, image);
    ASSERT_EQ(mine->size(), driver.size()) << w << "x" << h;
    for (size_t l = 0; l < driver.size(); ++l) {
      EXPECT_EQ((*mine)[l].rgba, driver[l]) << w << "x" << h << ", level " << l + 1;
    }
  }
}

}  // namespace
}  // namespace engine::render
