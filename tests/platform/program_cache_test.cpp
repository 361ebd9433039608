// Tests of the program cache: linked programs kept on disk between runs. A renderer whose
// programs come from the cache draws the same picture as one that compiled them; a damaged or
// foreign file is never used and is written anew; the key follows the shader texts.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "content/GameMeshes.h"
#include "platform/files/CacheFile.h"
#include "platform/render/GlContext.h"
#include "platform/render/MeshGen.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shaders.h"
#include "support/Files.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::testFolder;

// An off-screen context per test and a cache folder of its own.
class ProgramCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    ctx_ = OffscreenContext::create(240, 400, &err);
    if (!ctx_) GTEST_SKIP() << "no EGL display: " << err;
    folder_ = testFolder("program-cache");
    fs::remove_all(folder_);
    ProgramCache probe;
    probe.open(folder_);
    if (!probe.enabled()) GTEST_SKIP() << "the driver offers no program binary formats";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A frame that needs lit variants (plain, vertex colours, unlit, textured double-sided and
  // see-through) and the UI's flat ones (plain, textured text, a radial fill).
  static FrameDesc frame(MeshHandle plane, MeshHandle ball, MeshHandle box, TextureHandle texture) {
    FrameDesc f;
    f.camera.position = {0.0f, 3.0f, -8.0f};
    f.camera.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0.0f, -2.0f, 8.0f)), glm::vec3(0, 1, 0));
    f.lightDir = {0.4f, -1.0f, 0.6f};
    f.draws.push_back({plane, glm::mat4(1.0f), {glm::vec4(0.2f, 0.55f, 0.2f, 1.0f)}, false});
    Material leather;
    leather.vertexColors = true;
    f.draws.push_back({ball, glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, 0.0f}), leather, true});
    Material flag;
    flag.unlit = true;
    flag.color = {1.0f, 0.8f, 0.1f, 1.0f};
    f.draws.push_back({box, glm::translate(glm::mat4(1.0f), {2.0f, 0.5f, 1.0f}), flag, true});
    Material net;
    net.texture = texture;
    net.doubleSided = true;
    net.color = {1.0f, 1.0f, 1.0f, 0.6f};
    f.draws.push_back({box, glm::translate(glm::mat4(1.0f), {-2.0f, 1.0f, 1.0f}), net, false});
    f.ui.push_back(UiRect{{0.0f, 740.0f, 480.0f, 60.0f}, {0.0f, 0.0f, 0.0f, 0.55f}});
    f.ui.push_back(UiText{"Level 6", {16.0f, 740.0f, 200.0f, 60.0f}, 28.0f, {1, 1, 1, 1}, AlignH::Left, AlignV::Middle, true});
    f.ui.push_back(UiRect{{190.0f, 30.0f, 100.0f, 100.0f}, {1.0f, 1.0f, 1.0f, 0.8f}, 0, 0.7f, FillMethod::Radial360});
    return f;
  }

  // Starts a renderer with the cache in `folder` ("" for none), draws the frame, gives its pixels.
  std::vector<uint8_t> drawWith(const fs::path& folder, ProgramCache* counts = nullptr) {
    Renderer r;
    RendererOptions o;
    o.programCacheFolder = folder.string();
    std::string err;
    EXPECT_TRUE(r.init(&err, o)) << err;
    const std::vector<uint8_t> checker = {255, 255, 255, 255, 40, 40, 40, 0, 40, 40, 40, 0, 255, 255, 255, 255};
    const FrameDesc f = frame(r.upload(makePlane(20.0f, 20.0f, 2)), r.upload(game::makeFootball(1)), r.upload(makeBox()),
                              r.uploadTexture(2, 2, checker.data()));
    r.render(f, 240, 400);
    std::vector<uint8_t> pixels = r.readPixels(240, 400);
    if (counts) *counts = r.programCache();
    return pixels;
  }

  std::vector<fs::path> files() const {
    std::vector<fs::path> out;
    if (fs::exists(folder_))
      for (const auto& e : fs::directory_iterator(folder_)) out.push_back(e.path());
    return out;
  }

  std::unique_ptr<OffscreenContext> ctx_;
  fs::path folder_;
};

TEST_F(ProgramCacheTest, ProgramsLoadedFromTheCacheDrawTheSamePictureAsCompiledOnes) {
  const std::vector<uint8_t> compiled = drawWith("");
  ProgramCache first, second;
  // The first start compiles every program and stores each; the second loads them all.
  const std::vector<uint8_t> storing = drawWith(folder_, &first);
  EXPECT_EQ(first.loaded(), 0);
  EXPECT_GE(first.stored(), 5) << "lit plain, vertex colours, unlit, textured double-sided; flat ones";
  EXPECT_EQ(files().size(), size_t(first.stored()));
  const std::vector<uint8_t> loaded = drawWith(folder_, &second);
  EXPECT_EQ(second.loaded(), first.stored());
  EXPECT_EQ(second.stored(), 0);
  ASSERT_EQ(compiled.size(), loaded.size());
  EXPECT_TRUE(compiled == storing);
  EXPECT_TRUE(compiled == loaded) << "a program from the cache drew another picture";
}

// One damaged file in each way a file can be wrong: the program is compiled instead, works,
// and its file is written anew and loads on the next try.
TEST_F(ProgramCacheTest, ADamagedOrForeignFileIsIgnoredAndWrittenAnew) {
  const std::string vs = flatVertexSource(), fsText = flatFragmentSource(0, false);
  const std::string otherFs = flatFragmentSource(1, false);
  struct Case {
    const char* what;
    std::function<void(const fs::path& file, const std::string& whole, const fs::path& other)> damage;
  };
  const std::vector<Case> cases = {
      {"empty", [](const fs::path& f, const std::string&, const fs::path&) { std::ofstream(f, std::ios::trunc); }},
      {"cut short",
       [](const fs::path& f, const std::string& whole, const fs::path&) {
         std::ofstream(f, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
       }},
      {"a byte of the binary changed",
       [](const fs::path& f, const std::string& whole, const fs::path&) {
         std::string s = whole;
         s[s.size() - 7] = char(s[s.size() - 7] ^ 0x5a);
         std::ofstream(f, std::ios::binary | std::ios::trunc) << s;
       }},
      {"not ours at all",
       [](const fs::path& f, const std::string& whole, const fs::path&) {
         std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(whole.size(), 'x');
       }},
      {"another program's file under this name",
       [](const fs::path& f, const std::string&, const fs::path& other) {
         fs::copy_file(other, f, fs::copy_options::overwrite_existing);
       }},
      {"a binary the driver refuses, checksum and all",
       [](const fs::path& f, const std::string& whole, const fs::path&) {
         // The header kept, the binary zeros under a checksum that matches: only the driver
         // can tell. The checksum covers the driver's name, then the binary (offset 24).
         std::string s = whole;
         const size_t header = 32;
         std::fill(s.begin() + header, s.end(), '\0');
         const std::string driver = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + "\n" +
                                    reinterpret_cast<const char*>(glGetString(GL_VERSION));
         const uint64_t sum = files::fnv1a(s.data() + header, s.size() - header, files::fnv1a(driver));
         std::memcpy(s.data() + 24, &sum, sizeof sum);
         std::ofstream(f, std::ios::binary | std::ios::trunc) << s;
       }},
      {"a folder where the file should be",
       [](const fs::path& f, const std::string&, const fs::path&) {
         fs::remove(f);
         fs::create_directory(f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_);
    ProgramCache cache;
    cache.open(folder_);
    std::string err;
    const uint64_t key = cache.keyOf(vs, fsText);
    GLuint p = buildProgram("flat", vs, fsText, &err, &cache);
    GLuint q = buildProgram("flat fill", vs, otherFs, &err, &cache);
    ASSERT_TRUE(p && q) << err;
    glDeleteProgram(p);
    glDeleteProgram(q);
    const fs::path file = cache.fileOf(key);
    const std::string whole = readFile(file);
    ASSERT_GT(whole.size(), 32u);
    c.damage(file, whole, cache.fileOf(cache.keyOf(vs, otherFs)));

    ProgramCache again;
    again.open(folder_);
    EXPECT_EQ(again.load(key), 0u);
    // The bad file is removed; the build compiles and works.
    p = buildProgram("flat", vs, fsText, &err, &again);
    ASSERT_NE(p, 0u) << err;
    GLint linked = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glDeleteProgram(p);
    EXPECT_EQ(again.stored(), 1) << "the file was not written anew";
    EXPECT_TRUE(readFile(file) == whole) << "the rewritten file differs from the first one";
    const GLuint back = again.load(key);
    EXPECT_NE(back, 0u) << "the rewritten file does not load";
    glDeleteProgram(back);
  }
}

TEST_F(ProgramCacheTest, TheKeyFollowsTheShaderTexts) {
  ProgramCache cache;
  cache.open(folder_);
  const std::string vs = litVertexSource(0), fsText = litFragmentSource(0, 1);
  const uint64_t key = cache.keyOf(vs, fsText);
  EXPECT_EQ(cache.keyOf(vs, fsText), key) << "the same texts must find the same binary";
  struct Case {
    const char* what;
    std::string vertex, fragment;
  };
  const std::vector<Case> cases = {
      {"a space added to the vertex shader", vs + " ", fsText},
      {"a space added to the fragment shader", vs, fsText + " "},
      {"a feature switched on", litVertexSource(kLitVertexColors), litFragmentSource(kLitVertexColors, 1)},
      {"four shadow taps instead of one", vs, litFragmentSource(0, 4)},
      {"the texts swapped", fsText, vs},
      {"text moved from one shader to the other", vs + fsText.substr(0, 1), fsText.substr(1)},
  };
  for (const Case& c : cases) EXPECT_NE(cache.keyOf(c.vertex, c.fragment), key) << c.what;
  EXPECT_NE(cache.fileOf(key), cache.fileOf(cache.keyOf(vs + " ", fsText)));
}

TEST_F(ProgramCacheTest, WithoutAFolderNothingIsLoadedOrWritten) {
  ProgramCache cache;
  cache.open("");
  EXPECT_FALSE(cache.enabled());
  std::string err;
  const GLuint p = buildProgram("flat", flatVertexSource(), flatFragmentSource(0, true), &err, &cache);
  ASSERT_NE(p, 0u) << err;
  glDeleteProgram(p);
  EXPECT_EQ(cache.stored(), 0);
  EXPECT_TRUE(files().empty());
}

}  // namespace
}  // namespace engine::render
