// Tests of the renderer: generated meshes, letterboxing, text rasterization and PNG files on
// the CPU; then real frames drawn off-screen by Mesa (EGL surfaceless) and read back: the 3D
// view against the camera maths, lighting and shadows, transparency, ribbons, particles, 3D
// text, the UI pass (rects, fills, text, letterbox bars) and the SDL window path.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "content/GameMeshes.h"
#include "platform/camera/CameraMath.h"
#include "platform/log/Log.h"
#include "platform/render/GlContext.h"
#include "platform/render/MeshGen.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextRaster.h"
#include "support/MeshChecks.h"

namespace engine::render {
namespace {

// The showcase frame draws the game's football (its own tests are in tests/content).
using game::makeFootball;

// ---------------------------------------------------------------------------------------------
// Helpers

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// An RGBA8 image, rows top-first, addressed with the origin at the bottom-left like the screen.
struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  // Rows are stored top first while y counts from the bottom, so row h - 1 - y is read: in a 2 x 2
  // image, at(0, 0) starts at byte ((2 - 1 - 0) * 2 + 0) * 4 = 8. Coordinates off the image are
  // clamped to its nearest edge pixel, which needs w and h of at least 1.
  Rgb at(int x, int y) const {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const size_t i = (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
  }
  // Floor, not a plain cast, so that -0.5 belongs to pixel -1 and not to pixel 0; the integer
  // overload then clamps it to the edge.
  Rgb at(glm::vec2 p) const { return at(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))); }
  // Pixels in [x0, x1) x [y0, y1) for which `pred` holds.
  int count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& pred) const {
    int n = 0;
    // The rectangle is cut to the image before at() is called. Otherwise at() would clamp, and
    // edge pixels would be counted again for each position outside.
    for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) n += pred(at(x, y)) ? 1 : 0;
    return n;
  }
};

// Each channel is compared on its own and the tolerance is inclusive: with tol 2, a wanted 115
// accepts 113 to 117.
bool near(Rgb c, Rgb want, int tol = 12) {
  return std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol && std::abs(c.b - want.b) <= tol;
}
bool isBlack(Rgb c) { return c.r < 4 && c.g < 4 && c.b < 4; }
bool redDominant(Rgb c) { return c.r > 60 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool greenDominant(Rgb c) { return c.g > 40 && c.g > c.r + 20 && c.g > c.b + 20; }
std::string str(Rgb c) { return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")"; }

// Builds a rotation whose local +Z points from `from` to `to`, with +Y as the up hint. Looking
// along +Z gives r = (1,0,0) and u = (0,1,0), the identity. The two points must differ and the
// view must not be vertical, or a zero vector would be normalized.
glm::quat lookRotation(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 f = glm::normalize(to - from);
  const glm::vec3 r = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
  const glm::vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

// The matrix is T * S, so a vertex is scaled about its own origin first and then moved; the scale
// never multiplies the translation.
glm::mat4 trs(glm::vec3 t, glm::vec3 s = glm::vec3(1.0f)) { return glm::scale(glm::translate(glm::mat4(1.0f), t), s); }

// ---------------------------------------------------------------------------------------------
// Generated meshes

struct MeshCase {
  const char* name;
  MeshData mesh;
  glm::vec3 halfExtents;  // of the bounding box, centred on the origin
};

std::vector<MeshCase> meshCases() {
  return {
      {"sphere", makeSphere(24, 12, 0.5f), {0.5f, 0.5f, 0.5f}},
      {"box", makeBox({1.0f, 2.0f, 3.0f}), {0.5f, 1.0f, 1.5f}},
      {"cylinder", makeCylinder(20, 0.5f, 2.0f), {0.5f, 1.0f, 0.5f}},
      {"capsule", makeCapsule(20, 6, 0.5f, 3.0f), {0.5f, 1.5f, 0.5f}},
      {"torus", makeTorus(0.5f, 0.2f, 24, 12), {0.7f, 0.2f, 0.7f}},
      {"plane", makePlane(10.0f, 6.0f, 4), {5.0f, 0.0f, 3.0f}},
      {"quad", makeQuad(2.0f, 1.0f), {1.0f, 0.5f, 0.0f}},
      {"grid", makeGrid(2.0f, 1.0f, 4, 3), {1.0f, 0.5f, 0.0f}},
  };
}

TEST(MeshGen, ShapesAreValidOutwardWoundAndOfTheirSize) {
  for (const MeshCase& c : meshCases()) {
    SCOPED_TRACE(c.name);
    testing_support::expectWellFormedMesh(c.mesh, c.halfExtents);
  }
}

TEST(MeshGen, GridVerticesGoRowByRowAndNormalsFollowABentGrid) {
  MeshData g = makeGrid(2.0f, 1.0f, 4, 2);
  ASSERT_EQ(g.vertexCount(), 5u * 3u);
  EXPECT_EQ(g.triangleCount(), 4u * 2u * 2u);
  EXPECT_EQ(g.positions[0], glm::vec3(-1.0f, -0.5f, 0.0f));
  EXPECT_EQ(g.positions[4], glm::vec3(1.0f, -0.5f, 0.0f));         // the end of the bottom row
  EXPECT_EQ(g.positions[2 * 5 + 2], glm::vec3(0.0f, 0.5f, 0.0f));  // column 2 of the top row
  EXPECT_EQ(makeGrid(1.0f, 1.0f, 0, -3).vertexCount(), 4u) << "cell counts below 1 are raised";

  // Fold the grid along its middle column (a tent towards -Z): each half's normals tilt its way.
  for (size_t i = 0; i < g.vertexCount(); ++i) g.positions[i].z = std::fabs(g.positions[i].x) - 1.0f;
  recomputeNormals(g);
  EXPECT_LT(g.normals[0].x, -0.5f);
  EXPECT_GT(g.normals[4].x, 0.5f);
  EXPECT_LT(std::fabs(g.normals[7].x), std::fabs(g.normals[5].x));  // on the fold: between the two sides
  for (const auto& n : g.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
  // A vertex in no triangle keeps its normal.
  MeshData lone = makeQuad();
  lone.positions.push_back({5, 5, 5});
  lone.normals.push_back({0, 1, 0});
  lone.uvs.push_back({0, 0});
  recomputeNormals(lone);
  EXPECT_EQ(lone.normals.back(), glm::vec3(0, 1, 0));
}

TEST(MeshGen, ValidateNamesTheFault) {
  struct Case {
    const char* fault;
    std::function<void(MeshData&)> spoil;
    const char* expect;
  };
  const Case cases[] = {
      {"index past the end", [](MeshData& m) { m.indices[4] = 99; }, "past the"},
      {"missing normal", [](MeshData& m) { m.normals.pop_back(); }, "normals"},
      {"colours of the wrong count", [](MeshData& m) { m.colors.assign(3, glm::vec4(1)); }, "colours"},
      {"half a triangle", [](MeshData& m) { m.indices.pop_back(); }, "multiple of 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    MeshData m = makeQuad();
    c.spoil(m);
    EXPECT_NE(m.validate().find(c.expect), std::string::npos) << m.validate();
  }
}

// ---------------------------------------------------------------------------------------------
// Letterbox

TEST(Letterbox, KeepsTheThreeToFiveScreenCentred) {
  struct Case {
    int w, h;
    Letterbox want;
  };
  const Case cases[] = {
      {480, 800, {0, 0, 480, 800, 1.0f}},       {600, 600, {120, 0, 360, 600, 0.75f}},  // bars at the sides
      {1080, 1920, {0, 60, 1080, 1800, 2.25f}},                                         // bars above and below
      {960, 1600, {0, 0, 960, 1600, 2.0f}},     {241, 400, {0, 0, 240, 400, 0.5f}},     // odd pixel goes to the bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Letterbox b = letterbox(c.w, c.h);
    EXPECT_EQ(b.x, c.want.x);
    EXPECT_EQ(b.y, c.want.y);
    EXPECT_EQ(b.width, c.want.width);
    EXPECT_EQ(b.height, c.want.height);
    EXPECT_FLOAT_EQ(b.scale, c.want.scale);
    const glm::vec2 p = logicalToViewport(b, {100.0f, 700.0f});
    EXPECT_NEAR(p.x, c.want.x + 100.0f * c.want.scale, 1e-3f);
    EXPECT_NEAR(p.y, c.want.y + 700.0f * c.want.scale, 1e-3f);
    const glm::vec2 back = viewportToLogical(b, p);
    EXPECT_NEAR(back.x, 100.0f, 1e-3f);
    EXPECT_NEAR(back.y, 700.0f, 1e-3f);
  }
  EXPECT_EQ(letterbox(0, 100).width, 0);
}

// ---------------------------------------------------------------------------------------------
// Text rasterization

TEST(TextRaster, MissingFontIsAClearError) {
  TextRaster r;
  std::string err;
  EXPECT_FALSE(r.init("/no/such/font.ttf", kDefaultBoldFont, &err));
  EXPECT_NE(err.find("/no/such/font.ttf"), std::string::npos) << err;
  // After a failed init() the object must still be usable without harm: it hands back an empty
  // bitmap.
  EXPECT_TRUE(r.rasterize("x", 20, false, 0, AlignH::Left).empty());
}

TEST(TextRaster, KeepsFewSizesOpenAndASizeOpenedAgainDrawsTheSameText) {
  TextRaster r;
  std::string err;
  ASSERT_TRUE(r.init(kDefaultFont, kDefaultBoldFont, &err)) << err;
  const TextBitmap first = r.rasterize("Goal! 3-2", 21, true, 0, AlignH::Left);
  const int firstLine = r.lineHeight(21, true);
  ASSERT_FALSE(first.empty());
  for (int size = 10; size < 40; ++size) {
    r.rasterize("x", size, size % 2 == 0, 0, AlignH::Left);
    EXPECT_LE(r.openFonts(), kMaxOpenFonts) << size;
  }
  const TextBitmap again = r.rasterize("Goal! 3-2", 21, true, 0, AlignH::Left);
  EXPECT_EQ(again.width, first.width);
  EXPECT_EQ(again.height, first.height);
  EXPECT_TRUE(again.rgba == first.rgba) << "the same glyphs from the font opened again";
  EXPECT_EQ(r.lineHeight(21, true), firstLine);
}

TEST(TextRaster, RendersLinesAndWrapsAtTheWidth) {
  TextRaster r;
  std::string err;
  ASSERT_TRUE(r.init(kDefaultFont, kDefaultBoldFont, &err)) << err;
  const int line = r.lineHeight(20, false);
  ASSERT_GT(line, 15);
  TextBitmap one = r.rasterize("Level 12", 20, false, 0, AlignH::Left);
  ASSERT_FALSE(one.empty());
  // A single line is as high as the font's line, whatever letters it holds, so that changing a
  // text does not shift it vertically.
  EXPECT_EQ(one.height, line);
  EXPECT_GT(one.width, 2 * one.height);
  int covered = 0;
  // Starting at 3 and stepping by 4 visits the alpha bytes only. Requiring more than half coverage
  // leaves out faint antialiased edges and shows that real glyphs were drawn, not just a bitmap of
  // the right size.
  for (size_t i = 3; i < one.rgba.size(); i += 4) covered += one.rgba[i] > 128 ? 1 : 0;
  EXPECT_GT(covered, 50);
  TextBitmap bold = r.rasterize("Level 12", 20, true, 0, AlignH::Left);
  EXPECT_GT(bold.width, one.width);
  // A width of 120 turns wrapping on, while the 0 used in the other calls means no limit. The
  // bitmap may be narrower than the limit but never wider.
  TextBitmap wrapped = r.rasterize("Tap and drag the ball towards the goal to shoot", 20, false, 120, AlignH::Center);
  EXPECT_LE(wrapped.width, 120);
  EXPECT_GE(wrapped.height, 3 * line);
  TextBitmap lines = r.rasterize("one\ntwo", 20, false, 0, AlignH::Left);
  EXPECT_EQ(lines.height, 2 * line);
  EXPECT_TRUE(r.rasterize("", 20, false, 0, AlignH::Left).empty());
  EXPECT_TRUE(r.rasterize("   ", 20, false, 0, AlignH::Left).empty());
}

// ---------------------------------------------------------------------------------------------
// PNG

std::filesystem::path tempPath(const std::string& name) {
  // The process id in the name keeps test processes that run at the same time from overwriting or
  // deleting each other's files.
  return std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()) + "_" + name);
}

TEST(Png, WritesWhatItIsGivenTopRowFirst) {
  const int w = 5, h = 3;
  std::vector<uint8_t> px(w * h * 4);
  // Because 7 is odd, the 5 * 3 * 4 = 60 bytes all differ modulo 256. Any swapped row, column or
  // channel therefore shows up in the comparison.
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + 3);
  const std::string path = tempPath("roundtrip.png").string();
  std::string err;
  ASSERT_TRUE(writePng(path, w, h, px, &err)) << err;
  int rw = 0, rh = 0, ch = 0;
  // The last argument makes stb return four channels whatever the file holds, so the result can be
  // compared byte for byte. The buffer belongs to stb and goes back through stbi_image_free().
  unsigned char* back = stbi_load(path.c_str(), &rw, &rh, &ch, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
  EXPECT_TRUE(std::equal(px.begin(), px.end(), back));
  stbi_image_free(back);
  std::filesystem::remove(path);

  // One more row would need 80 bytes where only 60 are given, so the call must fail on the size
  // check instead of reading past the vector.
  EXPECT_FALSE(writePng(path, w, h + 1, px, &err));
  EXPECT_NE(err.find("bytes do not make"), std::string::npos) << err;
  EXPECT_FALSE(writePng("/no/such/dir/x.png", w, h, px, &err));
  EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
}

// ---------------------------------------------------------------------------------------------
// Off-screen frames

TEST(OffscreenContext, RefusesBadSizesWithAReason) {
  // Zero, negative and oversized dimensions must each give nullptr and a filled reason, without
  // depending on whether the machine has an EGL display: this test has no skip.
  for (auto [w, h] : {std::pair{0, 800}, {480, -1}, {100000, 10}}) {
    std::string err;
    EXPECT_EQ(OffscreenContext::create(w, h, &err), nullptr);
    EXPECT_NE(err.find("out of range"), std::string::npos) << err;
  }
}

TEST(Shaders, ACompileErrorNamesTheProgramAndStage) {
  std::string err;
  // Compiling shaders needs a current GL context, so this small one stays alive until the end of
  // the test. Without an EGL display the test is skipped, not failed.
  auto ctx = OffscreenContext::create(16, 16, &err);
  if (!ctx) GTEST_SKIP() << "no EGL display: " << err;
  // The vertex shader is a good one and only the fragment shader calls an undeclared function. The
  // message must thus name the fragment stage, and the program handle must be 0.
  EXPECT_EQ(buildProgram("broken", flatVertexSource(), "#version 300 es\nvoid main() { nope(); }\n", &err), 0u);
  EXPECT_NE(err.find("\"broken\""), std::string::npos) << err;
  EXPECT_NE(err.find("fragment shader does not compile"), std::string::npos) << err;
  EXPECT_NE(buildProgram("fine", flatVertexSource(), flatFragmentSource(), &err), 0u) << err;
}

TEST(Renderer, InitWithoutAContextOrFontFailsClearly) {
  std::string err;
  std::thread([&] {  // a fresh thread has no current context
    Renderer r;
    EXPECT_FALSE(r.init(&err));
  })
      .join();
  EXPECT_NE(err.find("no GL context is current"), std::string::npos) << err;

  auto ctx = OffscreenContext::create(16, 16, &err);
  if (!ctx) GTEST_SKIP() << "no EGL display: " << err;
  Renderer r;
  RendererOptions o;
  o.boldFontPath = "/no/such/bold.ttf";
  EXPECT_FALSE(r.init(&err, o));
  EXPECT_NE(err.find("/no/such/bold.ttf"), std::string::npos) << err;
  EXPECT_FALSE(r.ready());
  EXPECT_TRUE(r.init(&err)) << err;
}

const glm::vec3 kPitchGreen{0.2f, 0.55f, 0.2f};

// Gives each test its own 480 x 800 context and renderer, so meshes, caches and counters do not
// carry over. The usual path is to build a FrameDesc from testFrame() or skyFrame(), pass it to
// draw(), and look up pixels at the places screenOf() predicts.
class RenderFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    ctx_ = OffscreenContext::create(480, 800, &err);
    // A skip in SetUp() also keeps the test body from running, so the tests can use ctx_ and the
    // mesh handles without checking them.
    if (!ctx_) GTEST_SKIP() << "no EGL display: " << err;
    ASSERT_TRUE(renderer_.init(&err)) << err;
    plane_ = renderer_.upload(makePlane(60.0f, 60.0f, 4));
    sphere_ = renderer_.upload(makeSphere(32, 16));
    box_ = renderer_.upload(makeBox());
    quad_ = renderer_.upload(makeQuad());
    ASSERT_TRUE(plane_ && sphere_ && box_ && quad_);
  }

  // The test frame: a green pitch, a red ball at the centre of view, a white box.
  FrameDesc testFrame() const {
    FrameDesc f;
    f.camera.position = {0.0f, 3.0f, -8.0f};
    f.camera.rotation = lookRotation(f.camera.position, kSphereCentre);
    // This is the direction in which the light travels, hence the negative Y for light from above;
    // it is not a vector towards the light.
    f.lightDir = {0.4f, -1.0f, 0.6f};
    // The order matters to tests that pick an item by position: the ball must stay second, as one
    // test removes draws.begin() + 1 to see what lies behind it.
    f.draws.push_back({plane_, glm::mat4(1.0f), {glm::vec4(kPitchGreen, 1.0f)}, false});
    f.draws.push_back({sphere_, trs(kSphereCentre, glm::vec3(2.0f)), {glm::vec4(0.85f, 0.1f, 0.1f, 1.0f)}, true});
    f.draws.push_back({box_, trs({2.5f, 0.5f, 1.0f}), {glm::vec4(1.0f)}, true});
    return f;
  }

  // A sky-only frame seen from the same camera (for ribbons, particles and text).
  FrameDesc skyFrame() const {
    // Starts from the test frame to keep its camera, so screenOf() gives the same places in both.
    // The darker sky set here is 26, 26, 77 in bytes, which the pixel checks compare with.
    FrameDesc f = testFrame();
    f.draws.clear();
    f.sky = {0.1f, 0.1f, 0.3f, 1.0f};
    return f;
  }

  Image draw(const FrameDesc& f, int w = 480, int h = 800) {
    std::string err;
    // The context is resized only when the size changes, and it keeps the new size for later
    // calls. The size given to render() and readPixels() must match the surface, or the frame
    // would be drawn or read partly outside it.
    if (w != ctx_->width() || h != ctx_->height()) {
      EXPECT_TRUE(ctx_->resize(w, h, &err)) << err;
    }
    renderer_.render(f, w, h);
    return {w, h, renderer_.readPixels(w, h)};
  }

  // The result is in the logical 480 x 800 screen with its origin at the bottom left. It can be
  // used as a pixel position only for frames drawn at that size, where the letterbox scale is 1
  // and there are no bars.
  static glm::vec2 screenOf(const FrameDesc& f, glm::vec3 world) { return glm::vec2(worldToScreen(f.camera, world)); }

  static constexpr glm::vec3 kSphereCentre{0.0f, 1.0f, 0.0f};
  // Members are destroyed in reverse order, so declaring the context before the renderer keeps it
  // alive until the renderer is gone. Tests that call init() again upload meshes of their own and
  // do not use the handles below.
  std::unique_ptr<OffscreenContext> ctx_;
  Renderer renderer_;
  MeshHandle plane_ = 0, sphere_ = 0, box_ = 0, quad_ = 0;
};

TEST_F(RenderFrame, TestFrameShowsTheBallWhereTheCameraMathsPutsIt) {
  const FrameDesc f = testFrame();
  const Image img = draw(f);
  std::vector<int> colours;
  // Each pixel is packed into one integer, leaving out alpha, so that different colours can be
  // counted by sorting. Shading and shadows give many shades; a cleared or unlit frame would give
  // a handful.
  for (size_t i = 0; i < img.px.size(); i += 4) colours.push_back(img.px[i] << 16 | img.px[i + 1] << 8 | img.px[i + 2]);
  std::sort(colours.begin(), colours.end());
  EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 200) << "a flat or blank frame";

  const glm::vec2 ball = screenOf(f, kSphereCentre);
  EXPECT_TRUE(redDominant(img.at(ball))) << str(img.at(ball));
  const glm::vec2 box = screenOf(f, {2.5f, 0.9f, 0.7f});
  const Rgb boxPx = img.at(box);
  // The box is white, so whatever the light does to its brightness, the three channels must stay
  // close to each other. A tint would mean that another item's material was used for it.
  EXPECT_TRUE(boxPx.r > 100 && std::abs(boxPx.r - boxPx.g) < 12 && std::abs(boxPx.r - boxPx.b) < 12) << str(boxPx);
  EXPECT_TRUE(greenDominant(img.at(screenOf(f, {-3.0f, 0.0f, 2.0f}))));
  EXPECT_TRUE(near(img.at(240, 790), {115, 166, 230}, 2)) << "sky " << str(img.at(240, 790));

  // Drawing the frame again without the ball shows that the red came from the ball: the same pixel
  // must now show the pitch behind it.
  FrameDesc hidden = f;
  hidden.draws.erase(hidden.draws.begin() + 1);
  const Image without = draw(hidden);
  EXPECT_TRUE(greenDominant(without.at(ball))) << str(without.at(ball));
}

TEST_F(RenderFrame, LightingFollowsTheLightsDirection) {
  // The ball's centre faces the camera: lit when the light comes from behind the camera, in
  // shade (ambient only) when it comes from behind the ball. Wrong normals or a wrong front
  // face (seeing the ball's inside) swap the two.
  FrameDesc f = testFrame();
  const glm::vec3 fwd = glm::normalize(kSphereCentre - f.camera.position);
  f.lightDir = fwd;
  const Rgb front = draw(f).at(screenOf(f, kSphereCentre));
  f.lightDir = -fwd;
  const Rgb behind = draw(f).at(screenOf(f, kSphereCentre));
  EXPECT_GT(front.r, 2 * behind.r) << str(front) << " vs " << str(behind);
  // The material's red is 0.85 and the ambient share 0.35, so 0.85 * 0.35 * 255 is about 75.9 and
  // 70 to 81 passes. Changing the ambient share in the shader means changing this number.
  EXPECT_NEAR(behind.r, 0.85 * 0.35 * 255, 6) << "ambient only";
  EXPECT_GE(front.r, 250) << "full light saturates the red";
}

TEST_F(RenderFrame, CastersShadowThePitch) {
  // A ball of 1 m held 2 m up, the light coming down at 45 degrees along +X: its shadow (or
  // blob) falls 2 m to the right of the point below it.
  struct Case {
    ShadowMode mode;
    glm::vec3 spot;
  };
  for (Case c : {Case{ShadowMode::Map, {2.0f, 0.0f, 0.0f}}, Case{ShadowMode::Blob, {2.0f, 0.0f, 0.0f}}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    std::string err;
    RendererOptions o;
    o.shadows = c.mode;
    ASSERT_TRUE(renderer_.init(&err, o)) << err;
    EXPECT_EQ(renderer_.options().shadows, c.mode);
    const MeshHandle plane = renderer_.upload(makePlane(60.0f, 60.0f, 4));
    const MeshHandle ball = renderer_.upload(makeSphere(32, 16));
    FrameDesc f = testFrame();
    f.draws = {{plane, glm::mat4(1.0f), {glm::vec4(kPitchGreen, 1.0f)}, false},
               {ball, trs({0.0f, 2.0f, 0.0f}), {glm::vec4(0.85f, 0.1f, 0.1f, 1.0f)}, true}};
    f.lightDir = {1.0f, -1.0f, 0.0f};
    const glm::vec2 shadowSpot = screenOf(f, c.spot);
    const glm::vec2 litSpot = screenOf(f, {-2.0f, 0.0f, 0.0f});
    const Image withShadow = draw(f);
    f.draws[1].castShadows = false;
    const Image noCaster = draw(f);
    EXPECT_LT(withShadow.at(shadowSpot).g, 0.75 * noCaster.at(shadowSpot).g)
        << str(withShadow.at(shadowSpot)) << " vs " << str(noCaster.at(shadowSpot));
    EXPECT_TRUE(near(withShadow.at(litSpot), noCaster.at(litSpot), 2)) << "no shadow elsewhere";
    f.draws[1].castShadows = true;
    o.shadows = ShadowMode::None;
    ASSERT_TRUE(renderer_.init(&err, o)) << err;
    f.draws[0].mesh = renderer_.upload(makePlane(60.0f, 60.0f, 4));
    f.draws[1].mesh = renderer_.upload(makeSphere(32, 16));
    EXPECT_TRUE(near(draw(f).at(shadowSpot), noCaster.at(shadowSpot), 2)) << "shadows switched off";
  }
}

TEST_F(RenderFrame, ShadowOnlyLightsAddAFaintShadowEachWithBlobsAndWithAMap) {
  // The ball 2 m up, the main light straight down, a floodlight coming down at 45 degrees along
  // -X: a second, fainter shadow falls 2 m to the left. Two parts of one caster (a ball and a
  // ball just above it) still make one floodlight shadow, no darker than the higher one's.
  for (ShadowMode mode : {ShadowMode::Blob, ShadowMode::Map}) {
    SCOPED_TRACE(static_cast<int>(mode));
    std::string err;
    RendererOptions o;
    o.shadows = mode;
    ASSERT_TRUE(renderer_.init(&err, o)) << err;
    const MeshHandle plane = renderer_.upload(makePlane(60.0f, 60.0f, 4));
    const MeshHandle ball = renderer_.upload(makeSphere(32, 16));
    FrameDesc f = testFrame();
    f.draws = {{plane, glm::mat4(1.0f), {glm::vec4(kPitchGreen, 1.0f)}, false},
               {ball, trs({0.0f, 2.0f, 0.0f}), {glm::vec4(0.85f, 0.1f, 0.1f, 1.0f)}, true}};
    // With the main light straight down its shadow stays under the ball, away from both spots
    // measured at x = -2 and x = 2. Only the floodlight can then change them.
    f.lightDir = {0.0f, -1.0f, 0.0f};
    const glm::vec2 floodSpot = screenOf(f, {-2.0f, 0.0f, 0.0f});
    const glm::vec2 elsewhere = screenOf(f, {2.0f, 0.0f, 0.0f});
    const Image mainOnly = draw(f);
    f.extraShadows = {{{-1.0f, -1.0f, 0.0f}, 0.5f}};
    const Image withFlood = draw(f);
    const int darker = mainOnly.at(floodSpot).g - withFlood.at(floodSpot).g;
    EXPECT_GT(darker, 12) << str(withFlood.at(floodSpot)) << " vs " << str(mainOnly.at(floodSpot));
    EXPECT_TRUE(near(withFlood.at(elsewhere), mainOnly.at(elsewhere), 2)) << "nothing on the other side";
    // The second ball's floodlight shadow is centred at x = -2.3 and, being 1 m wide, still covers
    // the spot at -2. The two shadows overlap there, which is where stacking would show.
    f.draws.push_back({ball, trs({0.0f, 2.3f, 0.0f}), {glm::vec4(0.85f, 0.1f, 0.1f, 1.0f)}, true});
    const Image twoParts = draw(f);
    // If one shadow takes 20 off the green, the limit is 20 + 10 + 3 = 33. Two stacked shadows
    // would take roughly 40 and fail.
    EXPECT_LT(mainOnly.at(floodSpot).g - twoParts.at(floodSpot).g, darker + darker / 2 + 3) << "one shadow, not two stacked";
    f.extraShadows[0].strength = 0.0f;
    // Removing the second ball restores the scene of `mainOnly`, so a strength of 0 is the only
    // difference left between the two frames.
    f.draws.pop_back();
    EXPECT_TRUE(near(draw(f).at(floodSpot), mainOnly.at(floodSpot), 2)) << "strength 0 casts nothing";
  }
}

TEST_F(RenderFrame, LongWallsCastNoBlob) {
  // A wall 20 m long beside the pitch, the light along +X: as a blob it would darken a strip
  // of the pitch 20 m long; a blob is only for props and players.
  std::string err;
  RendererOptions o;
  o.shadows = ShadowMode::Blob;
  ASSERT_TRUE(renderer_.init(&err, o)) << err;
  const MeshHandle plane = renderer_.upload(makePlane(60.0f, 60.0f, 4));
  const MeshHandle box = renderer_.upload(makeBox());
  FrameDesc f = testFrame();
  f.lightDir = {1.0f, -1.0f, 0.0f};
  f.draws = {{plane, glm::mat4(1.0f), {glm::vec4(kPitchGreen, 1.0f)}, false},
             {box, trs({-3.0f, 1.0f, 10.0f}, {0.5f, 2.0f, 20.0f}), {glm::vec4(1.0f)}, true}};
  // The light moves 1 m along +X for each metre it falls. The wall's centre is 1 m up at x = -3,
  // so a blob would be centred at x = -2, right by this spot. It lies within the length of both
  // the long and the short wall.
  const glm::vec2 spot = screenOf(f, {-1.9f, 0.0f, 4.0f});
  const Image withWall = draw(f);
  f.draws[1].castShadows = false;
  EXPECT_TRUE(near(withWall.at(spot), draw(f).at(spot), 2)) << str(withWall.at(spot));
  // The same wall 6 m long is a prop-sized caster and does cast one.
  f.draws[1] = {box, trs({-3.0f, 1.0f, 4.0f}, {0.5f, 2.0f, 6.0f}), {glm::vec4(1.0f)}, true};
  const Image shortWall = draw(f);
  f.draws[1].castShadows = false;
  EXPECT_LT(shortWall.at(spot).g, 0.9 * draw(f).at(spot).g) << str(shortWall.at(spot));
}

TEST_F(RenderFrame, TransparentItemsBlendOverWhatIsBehindThemOnly) {
  const FrameDesc base = testFrame();
  const glm::vec2 ball = screenOf(base, kSphereCentre);
  const Rgb opaque = draw(base).at(ball);
  struct Case {
    const char* name;
    float z;
    bool coversBall;
  };
  for (Case c : {Case{"in front of the ball", -2.0f, true}, Case{"behind the ball", 3.0f, false}}) {
    SCOPED_TRACE(c.name);
    FrameDesc f = base;
    Material glass{glm::vec4(0.1f, 0.2f, 1.0f, 0.5f)};
    glass.unlit = true;
    f.draws.push_back({quad_, trs({0.0f, 1.0f, c.z}, glm::vec3(6.0f)), glass, true});
    const Rgb px = draw(f).at(ball);
    if (c.coversBall) {
      EXPECT_NEAR(px.b, (opaque.b + 255) / 2, 4) << str(px);
      EXPECT_NEAR(px.r, (opaque.r + 25) / 2, 4) << str(px);
    } else {
      EXPECT_TRUE(near(px, opaque, 1)) << str(px) << " vs " << str(opaque);
    }
  }
}

TEST_F(RenderFrame, RibbonsAndParticlesDrawWhereProjected) {
  FrameDesc f = skyFrame();
  const Rgb sky{26, 26, 77};
  // The two lines differ in the last flag: this ribbon has the same strength along its length,
  // while the next one is a trail that fades in.
  f.lines.push_back({{{-2.0f, 2.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 0.0f}}, 0.2f, {1.0f, 0.0f, 1.0f, 1.0f}, false});
  f.lines.push_back({{{-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}, 0.2f, {1.0f, 1.0f, 0.0f, 1.0f}, true});
  f.particles.push_back({{-1.0f, 1.0f, 0.0f}, 0.6f, {1.0f, 0.0f, 0.0f, 1.0f}, false});
  f.particles.push_back({{1.0f, 1.0f, 0.0f}, 0.6f, {0.0f, 0.8f, 0.0f, 1.0f}, true});
  const Image img = draw(f);
  EXPECT_TRUE(near(img.at(screenOf(f, {0.5f, 2.0f, 0.0f})), {255, 0, 255}, 2));
  // The probe is 0.4 m above the ribbon's middle, well past its half width of 0.1 m, so it must
  // see only sky.
  EXPECT_TRUE(near(img.at(screenOf(f, {0.5f, 2.4f, 0.0f})), sky, 1)) << "the ribbon is 0.2 m wide";
  // The trail fades in from its first point.
  const Rgb tail = img.at(screenOf(f, {-1.9f, 0.0f, 0.0f})), head = img.at(screenOf(f, {1.9f, 0.0f, 0.0f}));
  // The tail is sampled 0.1 m into a 4 m trail, or 2.5 % along, where red should still be near the
  // sky's 26. The head at 97.5 % should have nearly the full colour.
  EXPECT_LT(tail.r, 60) << str(tail);
  EXPECT_GT(head.r, 230) << str(head);
  EXPECT_GT(head.g, 230) << str(head);
  // Alpha particle: red over the sky; additive: green added to the sky.
  const Rgb red = img.at(screenOf(f, {-1.0f, 1.0f, 0.0f}));
  EXPECT_GT(red.r, 200) << str(red);
  EXPECT_LT(red.b, 40) << str(red);
  const Rgb glow = img.at(screenOf(f, {1.0f, 1.0f, 0.0f}));
  // Adding 0.8 * 255 = 204 to the sky's 26 could reach 230 at the particle's centre. The limit
  // leaves room for its soft shape. Blue gets nothing added, so the sky's own 77 has to survive.
  EXPECT_GT(glow.g, 180) << str(glow);
  EXPECT_GE(glow.b, sky.b - 1) << "additive keeps what is behind " << str(glow);
  EXPECT_TRUE(near(img.at(screenOf(f, {-1.0f, 1.6f, 0.0f})), sky, 1)) << "the particle is 0.6 m across";
}

TEST_F(RenderFrame, WorldTextDrawsAroundItsPlace) {
  FrameDesc f = skyFrame();
  f.texts.push_back({"GOAL", trs({0.0f, 1.0f, 0.0f}), 1.0f, {1.0f, 1.0f, 0.0f, 1.0f}, true});
  const Image img = draw(f);
  const glm::vec2 c = screenOf(f, {0.0f, 1.0f, 0.0f});
  const glm::vec2 left = screenOf(f, {-1.6f, 0.0f, 0.0f}), right = screenOf(f, {1.6f, 2.0f, 0.0f});
  auto yellow = [](Rgb p) { return p.r > 150 && p.g > 150 && p.b < 100; };
  EXPECT_GT(
      img.count(static_cast<int>(left.x), static_cast<int>(left.y), static_cast<int>(right.x), static_cast<int>(right.y), yellow),
      500);
  EXPECT_EQ(img.count(0, 0, 480, 800, yellow), img.count(static_cast<int>(left.x), static_cast<int>(left.y),
                                                         static_cast<int>(right.x), static_cast<int>(right.y), yellow))
      << "text outside its box";
  EXPECT_GT(img.count(static_cast<int>(left.x), 0, static_cast<int>(c.x), 800, yellow), 200);
}

TEST_F(RenderFrame, AWorldTextsBackingIsAPlateJustLargerThanItUnderItsGlyphs) {
  FrameDesc f = skyFrame();
  TextItem3D t{"GOAL", trs({0.0f, 1.0f, 0.0f}), 1.0f, {1.0f, 1.0f, 0.0f, 1.0f}, true};
  t.backing = {0.0f, 0.0f, 0.4f, 1.0f};
  f.texts.push_back(t);
  const Image img = draw(f);
  auto plate = [](Rgb p) { return p.r < 20 && p.g < 20 && p.b > 80 && p.b < 120; };
  auto yellow = [](Rgb p) { return p.r > 150 && p.g > 150 && p.b < 100; };
  // The extent of the pixels that pass `is`: x0, y0, x1, y1.
  auto extent = [&](const std::function<bool(Rgb)>& is) {
    glm::ivec4 e(img.w, img.h, -1, -1);
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x)
        if (is(img.at(x, y))) e = glm::ivec4(std::min(e.x, x), std::min(e.y, y), std::max(e.z, x), std::max(e.w, y));
    return e;
  };
  const glm::ivec4 ink = extent(yellow), back = extent(plate);
  ASSERT_GE(ink.z, 0) << "no glyphs drawn";
  ASSERT_GE(back.z, 0) << "no plate drawn";
  // A line height of 1 m: the plate reaches 0.3 m past the glyphs' box on either side (the
  // ink sits a little inside that box) and past their top and bottom, centred on the text.
  const float metre = screenOf(f, {1.0f, 1.0f, 0.0f}).x - screenOf(f, {0.0f, 1.0f, 0.0f}).x;
  EXPECT_GE(ink.x - back.x, static_cast<int>(0.3f * metre) - 2);
  EXPECT_LE(ink.x - back.x, static_cast<int>(0.5f * metre));
  EXPECT_NEAR(static_cast<float>(ink.x - back.x), static_cast<float>(back.z - ink.z), 3.0f);
  EXPECT_LT(back.y, ink.y);
  EXPECT_GT(back.w, ink.w);
  EXPECT_LE(back.w - back.y, static_cast<int>(1.5f * metre)) << "no taller than a line and its margins";
  EXPECT_GT(img.count(ink.x, ink.y, ink.z + 1, ink.w + 1, yellow), 500) << "the glyphs are drawn over their plate";
  // A transparent backing draws nothing: the same text over the sky alone.
  f.texts[0].backing = glm::vec4(0.0f);
  EXPECT_EQ(draw(f).count(0, 0, 480, 800, plate), 0);
}

// Ink of an "L" in the left, right, bottom and top thirds of its bounding box: an upright,
// unmirrored L has more on the left and at the bottom.
struct InkThirds {
  int left = 0, right = 0, bottom = 0, top = 0;
};
// Works in two passes: the first finds the ink's bounding box, the second counts ink in its outer
// thirds. Measuring against the ink's own box makes the result independent of where the letter was
// placed. For a box 30 wide, the left and right counts each cover 10 columns.
InkThirds inkThirds(const Image& img, const std::function<bool(Rgb)>& ink) {
  int x0 = img.w, x1 = -1, y0 = img.h, y1 = -1;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      if (ink(img.at(x, y))) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  InkThirds t;
  // No ink leaves x1 at -1. The zeros returned here make the strict comparisons in the test fail,
  // so a missing letter cannot pass as an upright one.
  if (x1 < 0) return t;
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  t.left = img.count(x0, y0, x0 + w / 3, y1 + 1, ink);
  t.right = img.count(x1 + 1 - w / 3, y0, x1 + 1, y1 + 1, ink);
  t.bottom = img.count(x0, y0, x1 + 1, y0 + h / 3, ink);
  t.top = img.count(x0, y1 + 1 - h / 3, x1 + 1, y1 + 1, ink);
  return t;
}

TEST_F(RenderFrame, TextIsUprightAndUnmirrored) {
  auto ink = [](Rgb p) { return p.r > 128; };
  struct Case {
    const char* where;
    std::function<void(FrameDesc&)> add;
  };
  const Case cases[] = {
      {"ui",
       [](FrameDesc& f) {
         f.ui.push_back(UiText{"L", {0, 0, 480, 800}, 200.0f, {1, 1, 1, 1}, AlignH::Center, AlignV::Middle, true});
       }},
      {"world",
       [](FrameDesc& f) {
         f.texts.push_back({"L", trs({0.0f, 1.0f, 0.0f}), 2.0f, {1, 1, 1, 1}, true});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    FrameDesc f = skyFrame();
    c.add(f);
    const InkThirds t = inkThirds(draw(f), ink);
    EXPECT_GT(t.left, 3 * t.right / 2);
    EXPECT_GT(t.bottom, 3 * t.top / 2);
  }
}

TEST_F(RenderFrame, TexturesShowUprightOnUiAndMeshes) {
  // 2 x 2 texels, rows top-first: red, green / blue, white.
  const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const TextureHandle tex = renderer_.uploadTexture(2, 2, texels, false);
  ASSERT_NE(tex, 0u);
  const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
  {
    FrameDesc f;
    f.drawScene = false;
    // Stretched over the screen, each of the four texels fills a quarter of 240 x 400 pixels. The
    // probes sit at the quarters' centres, furthest from the borders where neighbouring texels
    // could blend.
    f.ui.push_back(UiRect{{0.0f, 0.0f, 480.0f, 800.0f}, {1, 1, 1, 1}, tex});
    const Image img = draw(f);
    EXPECT_TRUE(near(img.at(120, 600), red, 2)) << str(img.at(120, 600));
    EXPECT_TRUE(near(img.at(360, 600), green, 2)) << str(img.at(360, 600));
    EXPECT_TRUE(near(img.at(120, 200), blue, 2)) << str(img.at(120, 200));
    EXPECT_TRUE(near(img.at(360, 200), white, 2)) << str(img.at(360, 200));
  }
  FrameDesc f = skyFrame();
  Material m;
  m.texture = tex;
  m.unlit = true;
  // The quad is centred at (0, 1, 0), and the four probes lie one metre to each side of and above
  // or below that point, one in each quarter. They test the mesh's UVs against the same texture
  // the UI showed upright.
  f.draws.push_back({quad_, trs({0.0f, 1.0f, 0.0f}, {4.0f, 4.0f, 1.0f}), m, false});
  const Image img = draw(f);
  EXPECT_TRUE(near(img.at(screenOf(f, {-1.0f, 2.0f, 0.0f})), red, 2)) << str(img.at(screenOf(f, {-1.0f, 2.0f, 0.0f})));
  EXPECT_TRUE(near(img.at(screenOf(f, {1.0f, 2.0f, 0.0f})), green, 2));
  EXPECT_TRUE(near(img.at(screenOf(f, {-1.0f, 0.0f, 0.0f})), blue, 2));
  EXPECT_TRUE(near(img.at(screenOf(f, {1.0f, 0.0f, 0.0f})), white, 2));
  EXPECT_EQ(renderer_.uploadTexture(0, 2, texels), 0u) << "a bad size is refused";
}

TEST_F(RenderFrame, UiRectCoversItsPixelsAndLetterboxAddsBars) {
  FrameDesc f = testFrame();
  f.ui.push_back(UiRect{{40.0f, 40.0f, 100.0f, 100.0f}, {1.0f, 0.5f, 0.0f, 1.0f}});
  struct Case {
    int w, h;
  };
  for (Case c : {Case{480, 800}, Case{600, 600}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Image img = draw(f, c.w, c.h);
    const Letterbox b = letterbox(c.w, c.h);
    const glm::vec2 lo = logicalToViewport(b, {40.0f, 40.0f}), hi = logicalToViewport(b, {140.0f, 140.0f});
    const int area = static_cast<int>((hi.x - lo.x) * (hi.y - lo.y));
    auto orange = [](Rgb p) { return near(p, {255, 128, 0}, 1); };
    EXPECT_EQ(img.count(static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x), static_cast<int>(hi.y), orange),
              area);
    EXPECT_EQ(img.count(0, 0, c.w, c.h, orange), area) << "nothing orange outside the rect";
    // Bars are black; the logical screen inside them shows the sky at its top.
    const int bars = c.w * c.h - b.width * b.height;
    EXPECT_EQ(img.count(0, 0, b.x, c.h, isBlack) + img.count(b.x + b.width, 0, c.w, c.h, isBlack), bars);
    EXPECT_TRUE(near(img.at(b.x + b.width / 2, b.y + b.height - 2), {115, 166, 230}, 2));
  }
}

// What a window shows before the renderer has drawn anything: clearView needs no Renderer.
TEST_F(RenderFrame, ClearViewFillsTheScreenWithTheSkyAndTheBarsBlackOrAllBlack) {
  ASSERT_TRUE(ctx_->resize(600, 600, nullptr));
  const Letterbox b = letterbox(600, 600);
  const glm::vec4 sky{0.2f, 0.4f, 0.6f, 1.0f};
  auto isSky = [](Rgb p) { return near(p, {51, 102, 153}, 1); };
  clearView(sky, 600, 600);
  Image img{600, 600, readFramebuffer(600, 600)};
  EXPECT_EQ(img.count(b.x, b.y, b.x + b.width, b.y + b.height, isSky), b.width * b.height);
  EXPECT_EQ(img.count(0, 0, 600, 600, isBlack), 600 * 600 - b.width * b.height) << "the bars, black";

  clearView(std::nullopt, 600, 600);
  img = {600, 600, readFramebuffer(600, 600)};
  EXPECT_EQ(img.count(0, 0, 600, 600, isBlack), 600 * 600) << "no 3D view: all black";
}

TEST_F(RenderFrame, UiItemsDrawInTheOrderGiven) {
  // The two rectangles share the square from 200 to 300. The probe at 250 lies in both and shows
  // which was drawn last, while 150 and 350 each lie in one only and must not depend on the order.
  const UiRect redRect{{100.0f, 100.0f, 200.0f, 200.0f}, {1.0f, 0.0f, 0.0f, 1.0f}};
  const UiRect blueRect{{200.0f, 200.0f, 200.0f, 200.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
  for (bool redFirst : {true, false}) {
    SCOPED_TRACE(redFirst ? "red, then blue" : "blue, then red");
    FrameDesc f = testFrame();  // over the 3D view: the UI needs no depth
    if (redFirst) f.ui = {redRect, blueRect};
    else f.ui = {blueRect, redRect};
    const Image img = draw(f);
    EXPECT_TRUE(near(img.at(250, 250), redFirst ? Rgb{0, 0, 255} : Rgb{255, 0, 0}, 1)) << str(img.at(250, 250));
    EXPECT_TRUE(near(img.at(150, 150), {255, 0, 0}, 1));
    EXPECT_TRUE(near(img.at(350, 350), {0, 0, 255}, 1));
  }
  // Plain rectangles side by side go out as one draw; a partial fill between them splits it
  // and still lands in its place in the order.
  FrameDesc f = testFrame();
  draw(f);
  // The number of draws for the scene alone, as a base. The counts below are compared with it, so
  // they stay right if the scene pass changes its own number of draws.
  const int scene = renderer_.stats().drawCalls;
  UiRect greenHalf{{150.0f, 150.0f, 200.0f, 200.0f}, {0.0f, 1.0f, 0.0f, 1.0f}};
  greenHalf.fill = 0.5f;
  f.ui = {redRect, blueRect};
  draw(f);
  // Both plain rectangles go out together, hence one extra draw. With the partial fill between
  // them it becomes three: red, the fill, blue. Joining red and blue again across the fill would
  // break the order.
  EXPECT_EQ(renderer_.stats().drawCalls, scene + 1);
  f.ui = {redRect, greenHalf, blueRect};
  const Image split = draw(f);
  EXPECT_EQ(renderer_.stats().drawCalls, scene + 3);
  EXPECT_TRUE(near(split.at(160, 250), {0, 255, 0}, 1)) << str(split.at(160, 250));  // green over red
  EXPECT_TRUE(near(split.at(250, 250), {0, 0, 255}, 1)) << str(split.at(250, 250));  // blue over green
}

TEST_F(RenderFrame, UiFillCoversTheFilledShare) {
  struct Case {
    FillMethod method;
    glm::vec2 filledPoint, emptyPoint;
  };  // points in 0..1 of the rect
  const Case cases[] = {
      {FillMethod::Horizontal, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {FillMethod::Vertical, {0.5f, 0.25f}, {0.5f, 0.75f}},
      {FillMethod::Radial360, {0.75f, 0.5f}, {0.25f, 0.5f}},  // clockwise from the top: the right half
  };
  const glm::vec4 rect{100.0f, 200.0f, 200.0f, 100.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    FrameDesc f;
    f.drawScene = false;
    f.ui.push_back(UiRect{rect, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.5f, c.method});
    const Image img = draw(f);
    auto white = [](Rgb p) { return p.r > 250 && p.g > 250 && p.b > 250; };
    const int covered = img.count(100, 200, 300, 300, white);
    EXPECT_NEAR(covered, 10000, 300);
    EXPECT_EQ(img.count(0, 0, 480, 800, white), covered);
    EXPECT_TRUE(white(img.at(rect.x + c.filledPoint.x * rect.z, rect.y + c.filledPoint.y * rect.w)));
    EXPECT_FALSE(white(img.at(rect.x + c.emptyPoint.x * rect.z, rect.y + c.emptyPoint.y * rect.w)));
  }
  FrameDesc f;
  f.drawScene = false;
  f.ui.push_back(UiRect{rect, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, FillMethod::Horizontal});
  EXPECT_EQ(draw(f).count(0, 0, 480, 800, [](Rgb p) { return !isBlack(p); }), 0) << "fill 0 draws nothing";
}

TEST_F(RenderFrame, UiTextStaysInItsRectAndFollowsItsAlignment) {
  const glm::vec4 rect{40.0f, 500.0f, 400.0f, 120.0f};
  auto text = [](Rgb p) { return p.r > 60 && p.g > 60; };
  struct Case {
    AlignH h;
    AlignV v;
    float wantX, wantY;
  };  // where the ink's centre sits, 0..1 of the rect
  const Case cases[] = {
      {AlignH::Left, AlignV::Top, 0.2f, 0.8f},
      {AlignH::Center, AlignV::Middle, 0.5f, 0.5f},
      {AlignH::Right, AlignV::Bottom, 0.8f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.h));
    FrameDesc f;
    f.drawScene = false;
    f.ui.push_back(UiText{"Score 120", rect, 36.0f, {1.0f, 1.0f, 0.0f, 1.0f}, c.h, c.v, true});
    const Image img = draw(f);
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < 800; ++y)
      for (int x = 0; x < 480; ++x)
        if (text(img.at(x, y))) sx += x, sy += y, ++n;
    ASSERT_GT(n, 300);
    EXPECT_EQ(img.count(40, 500, 440, 620, text), n) << "ink outside the rect";
    EXPECT_NEAR((static_cast<float>(sx) / n - rect.x) / rect.z, c.wantX, 0.12f);
    EXPECT_NEAR((static_cast<float>(sy) / n - rect.y) / rect.w, c.wantY, 0.15f);
  }
}

TEST_F(RenderFrame, ATextShadowDarkensBelowAndRightOfTheGlyphsOnly) {
  // Yellow text on a light grey panel: with a shadow, dark pixels appear just down and right
  // of the ink, and the ink itself stays yellow; without, the panel is untouched around it.
  const glm::vec4 rect{40.0f, 500.0f, 400.0f, 120.0f};
  // Both frames are built by the same code and differ only in the shadow flag, so any change
  // between them comes from the shadow.
  auto frame = [&](bool shadow) {
    FrameDesc f;
    f.drawScene = false;
    f.ui.push_back(UiRect{{0.0f, 0.0f, 480.0f, 800.0f}, {0.8f, 0.8f, 0.8f, 1.0f}});
    UiText t{"Score 120", rect, 36.0f, {1.0f, 1.0f, 0.0f, 1.0f}, AlignH::Center, AlignV::Middle, true};
    t.shadow = shadow;
    f.ui.push_back(t);
    return draw(f);
  };
  // The panel is 204 in each channel and the text's red and green are higher still, so even
  // blended edges of the plain text never fall under 120. Dark pixels can thus come only from a
  // shadow.
  auto dark = [](Rgb p) { return p.r < 120 && p.g < 120 && p.b < 120; };
  auto yellow = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b < 80; };
  const Image plain = frame(false), shadowed = frame(true);
  EXPECT_EQ(plain.count(0, 0, 480, 800, dark), 0);
  const int shade = shadowed.count(0, 0, 480, 800, dark);
  EXPECT_GT(shade, 100);
  // The region is the text's rectangle with 10 more pixels below and 2 more to the right, where
  // the shadow's offset may carry it. There is no extra room above or to the left.
  EXPECT_EQ(shadowed.count(40, 490, 442, 620, dark), shade) << "shadow away from the text";
  // The text must be drawn over its own shadow. Drawn the other way round, the shadow would hide
  // part of the glyphs and the yellow count would drop by more than the tenth allowed here.
  EXPECT_NEAR(shadowed.count(0, 0, 480, 800, yellow), plain.count(0, 0, 480, 800, yellow),
              plain.count(0, 0, 480, 800, yellow) / 10);
  // Where the shadow lies: its ink's centre is down and right of the text's.
  auto centre = [](const Image& img, const std::function<bool(Rgb)>& pred) {
    // Returns the mean position of the matching pixels. If none match, 0 / 0 gives NaN and the
    // comparisons with the result are false, so the test fails.
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x)
        if (pred(img.at(x, y))) sx += x, sy += y, ++n;
    return glm::vec2(static_cast<float>(sx / n), static_cast<float>(sy / n));
  };
  const glm::vec2 ink = centre(plain, yellow), shadowInk = centre(shadowed, dark);
  EXPECT_GT(shadowInk.x, ink.x);
  EXPECT_LT(shadowInk.y, ink.y);
}

TEST_F(RenderFrame, TextIsRasterizedOnceWhileUnchanged) {
  FrameDesc f;
  f.drawScene = false;
  f.ui.push_back(UiText{"Coins 40", {0.0f, 0.0f, 480.0f, 100.0f}, 30.0f, {1.0f, 1.0f, 1.0f, 1.0f}});
  draw(f);
  const int first = renderer_.stats().textRasterizations;
  EXPECT_EQ(first, 1);
  // The colour is applied when the bitmap is drawn and is not part of what is cached. If it were,
  // a label that changes its colour each frame would be rasterized each frame.
  std::get<UiText>(f.ui[0]).color = {1.0f, 0.0f, 0.0f, 1.0f};
  draw(f);
  draw(f);
  EXPECT_EQ(renderer_.stats().textRasterizations, first) << "a colour change or a repeat re-rasterized";
  // Different text needs a new bitmap, so the running count goes up by exactly one.
  std::get<UiText>(f.ui[0]).text = "Coins 41";
  draw(f);
  EXPECT_EQ(renderer_.stats().textRasterizations, first + 1);
  // Unused texts are freed after a while.
  f.ui.clear();
  // Runs textCacheFrames + 2 frames without the text, since i goes from 0 to textCacheFrames + 1;
  // a setting of 3 would give 5 frames. render() is called directly because the pixels are not
  // needed.
  for (int i = 0; i <= renderer_.options().textCacheFrames + 1; ++i) renderer_.render(f, 480, 800);
  EXPECT_EQ(renderer_.stats().cachedTexts, 0);
}

TEST_F(RenderFrame, AMeshUpdatedInPlaceIsDrawnWhereItsNewVerticesAre) {
  FrameDesc f = testFrame();
  // The comma runs draw() first and then takes the number of draws, as the statistics describe the
  // frame just rendered.
  const int drawnBefore = (draw(f), renderer_.stats().drawCalls);
  MeshData grid = makeGrid(1.0f, 1.0f, 3, 3);
  for (auto& p : grid.positions) p += glm::vec3(0.0f, 3.0f, -30.0f);  // behind the camera
  const MeshHandle h = renderer_.upload(grid);
  ASSERT_NE(h, 0u);
  f.draws.push_back({h, glm::mat4(1.0f), {glm::vec4(1.0f)}, false});
  draw(f);
  EXPECT_EQ(renderer_.stats().drawCalls, drawnBefore) << "culled where it was uploaded";
  // Undoes the shift of 3 in Y and puts the grid 1.5 m in front of the ball's centre, towards the
  // camera. If updateMesh() left the old bounds in place, the item would still be culled although
  // its vertices are now in view.
  for (auto& p : grid.positions) p = kSphereCentre + glm::vec3(p.x, p.y - 3.0f, -1.5f);
  EXPECT_TRUE(renderer_.updateMesh(h, grid));
  draw(f);
  EXPECT_EQ(renderer_.stats().drawCalls, drawnBefore + 1) << "its bounds moved with the vertices";
  // The uploaded grid of 3 x 3 cells has 16 vertices and this one has 9. An update must keep the
  // vertex count and reports false when it does not.
  EXPECT_FALSE(renderer_.updateMesh(h, makeGrid(1.0f, 1.0f, 2, 2))) << "another vertex count";
  EXPECT_FALSE(renderer_.updateMesh(9999, grid)) << "an unknown handle";
}

TEST_F(RenderFrame, ItemsOutsideTheViewAreNotDrawn) {
  FrameDesc f = testFrame();
  const int drawnBefore = (draw(f), renderer_.stats().drawCalls);
  // Behind the camera, far to the side, and one whose bounds only just reach into the view.
  f.draws.push_back({sphere_, trs({0.0f, 3.0f, -20.0f}), {glm::vec4(0.1f, 0.1f, 0.9f, 1.0f)}, false});
  f.draws.push_back({box_, trs({400.0f, 0.5f, 0.0f}), {glm::vec4(0.1f, 0.1f, 0.9f, 1.0f)}, false});
  // The sphere's centre is outside the view but its radius reaches in. Culling by the centre point
  // alone would drop it and make it pop at the screen's edge.
  const glm::vec3 edge = screenToWorld(f.camera, {-2.0f, 400.0f, 10.0f});  // 2 pixels left of the view
  f.draws.push_back({sphere_, trs(edge), {glm::vec4(0.1f, 0.1f, 0.9f, 1.0f)}, false});
  const Image img = draw(f);
  // Exactly the two far items are culled, which also means that the test frame's own three items
  // all count as visible.
  EXPECT_EQ(renderer_.stats().culled, 2);
  EXPECT_EQ(renderer_.stats().drawCalls, drawnBefore + 1);
  // The one at the edge shows its half that is inside.
  EXPECT_GT(img.count(0, 390, 6, 410, [](Rgb c) { return c.b > 100 && c.b > c.r + 40; }), 20);
}

TEST_F(RenderFrame, RefusesBadMeshesAndSkipsUnknownHandles) {
  // The capture has to exist before the refused upload, or the diagnostic would be logged before
  // anything listens.
  LogCapture log;
  MeshData bad = makeQuad();
  // A seventh index leaves a triangle unfinished, so the mesh does not validate and upload() must
  // answer with 0, the handle that stands for no mesh.
  bad.indices.push_back(7);
  EXPECT_EQ(renderer_.upload(bad), 0u);
  EXPECT_TRUE(log.diagnosticContains("mesh refused")) << "no diagnostic";
  FrameDesc f = testFrame();
  // Nothing was uploaded under this handle. The item must be skipped with a diagnostic while the
  // rest of the frame, checked at the ball, is still drawn.
  f.draws.push_back({12345, glm::mat4(1.0f), {}, true});
  const Image img = draw(f);
  EXPECT_TRUE(redDominant(img.at(screenOf(f, kSphereCentre))));
  EXPECT_TRUE(log.diagnosticContains("unknown mesh handle 12345"));
}

// The showcase frame behind docs/img/render-sample.png: the test frame with a football, a trail,
// sparks, a world label and a UI bar. Written as PNG and read back; set FOOTBALL_RENDER_SAMPLE
// to a path to keep a copy there.
TEST_F(RenderFrame, SampleFrameRoundTripsThroughPng) {
  FrameDesc f = testFrame();
  const MeshHandle ball = renderer_.upload(makeFootball());
  Material leather;
  leather.vertexColors = true;
  f.draws.push_back({ball, trs({-1.6f, 0.25f, -1.5f}, glm::vec3(0.5f)), leather, true});
  f.draws.push_back({box_, trs({-2.5f, 0.75f, 2.0f}, {1.5f, 1.5f, 0.1f}), {glm::vec4(0.3f, 0.6f, 1.0f, 0.45f)}, false});
  LineItem trail{{}, 0.12f, {1.0f, 1.0f, 1.0f, 0.9f}, true};
  for (int i = 0; i <= 16; ++i) {
    float t = static_cast<float>(i) / 16.0f;
    trail.points.push_back({-1.6f + 1.2f * t, 0.25f + 2.0f * t * (1.0f - t) + 0.5f * t, -1.5f + 1.2f * t});
  }
  f.lines.push_back(trail);
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * 0.52f;
    f.particles.push_back({{1.2f + 0.4f * std::cos(a), 2.2f + 0.4f * std::sin(a), 0.0f}, 0.25f, {1.0f, 0.8f, 0.2f, 0.9f}, true});
  }
  f.texts.push_back({"GOAL!", trs({0.0f, 3.0f, 2.0f}), 0.8f, {1.0f, 0.95f, 0.3f, 1.0f}, true});
  f.ui.push_back(UiRect{{0.0f, 740.0f, 480.0f, 60.0f}, {0.0f, 0.0f, 0.0f, 0.55f}});
  f.ui.push_back(UiText{"Level 3", {16.0f, 740.0f, 200.0f, 60.0f}, 28.0f, {1, 1, 1, 1}, AlignH::Left, AlignV::Middle, true});
  f.ui.push_back(UiRect{{300.0f, 755.0f, 160.0f, 30.0f}, {1.0f, 0.8f, 0.1f, 1.0f}, 0, 0.65f, FillMethod::Horizontal});
  f.ui.push_back(UiRect{{190.0f, 30.0f, 100.0f, 100.0f}, {1.0f, 1.0f, 1.0f, 0.8f}, 0, 0.7f, FillMethod::Radial360});
  f.ui.push_back(
      UiText{"Drag the ball to shoot", {40.0f, 140.0f, 400.0f, 40.0f}, 22.0f, {1, 1, 1, 1}, AlignH::Center, AlignV::Middle});
  const Image img = draw(f);

  const std::string path = tempPath("sample.png").string();
  std::string err;
  ASSERT_TRUE(writePng(path, img.w, img.h, img.px, &err)) << err;
  int w = 0, h = 0, ch = 0;
  unsigned char* back = stbi_load(path.c_str(), &w, &h, &ch, 4);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(w, 480);
  ASSERT_EQ(h, 800);
  EXPECT_TRUE(std::equal(img.px.begin(), img.px.end(), back));
  // Top-first rows: the file's first row is the UI bar over the sky, its last the pitch.
  EXPECT_LT(back[0] + back[1] + back[2], 3 * 100);
  const unsigned char* last = back + static_cast<size_t>(799) * 480 * 4;
  EXPECT_GT(last[1], last[0]);
  stbi_image_free(back);
  if (const char* keep = std::getenv("FOOTBALL_RENDER_SAMPLE"))
    std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(path);
}

// ---------------------------------------------------------------------------------------------
// The window path: SDL's off-screen video driver gives a real SDL window with a GL ES context.

TEST(RendererInSdlWindow, DrawsIntoTheWindowsFramebuffer) {
  // SDL picks its video driver while the subsystem starts, so the hint must be set before
  // SDL_InitSubSystem().
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
  std::string err;
  // GL attributes only affect windows and contexts created after they are set, so this call must
  // come before SDL_CreateWindow().
  ASSERT_TRUE(requestSdlGlesAttributes(&err)) << err;
  // Keep SDL's GL library (and its EGL display) loaded for the process: unloading it unloads
  // Mesa's driver with memory the leak checker then reports as lost.
  static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
  if (!glLoaded) GTEST_SKIP() << "no SDL GL library: " << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("render test", 0, 0, 240, 400, SDL_WINDOW_OPENGL);
  SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!gl) {
    // The error text is copied before the cleanup, because the SDL calls that follow may replace
    // it.
    std::string why = SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no SDL GL ES window: " << why;
  }
  {
    // This inner block ends before the context is deleted, so the renderer is destroyed while its
    // GL context still exists. Moving `r` outside the block would reverse that order.
    GlInfo info;
    ASSERT_TRUE(checkCurrentContext(&err, &info)) << err;
    EXPECT_GE(info.major, 3);
    Renderer r;
    ASSERT_TRUE(r.init(&err)) << err;
    FrameDesc f;
    f.sky = {0.0f, 0.0f, 1.0f, 1.0f};
    // The rectangle is given in logical units. In a 240 x 400 window the scale is 0.5, so it
    // covers 120 x 200 pixels; the first probe, (60, 100), is its centre and the second lies in
    // the opposite quarter, which shows the sky.
    f.ui.push_back(UiRect{{0.0f, 0.0f, 240.0f, 400.0f}, {1.0f, 0.0f, 0.0f, 1.0f}});  // the lower-left quarter
    r.render(f, 240, 400);
    const Image img{240, 400, r.readPixels(240, 400)};
    EXPECT_TRUE(near(img.at(60, 100), {255, 0, 0}, 1)) << str(img.at(60, 100));  // scale 0.5
    EXPECT_TRUE(near(img.at(180, 300), {0, 0, 255}, 1)) << str(img.at(180, 300));
  }
  // The context goes before the window it was created for, and both go after the renderer's block
  // has closed.
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
}

}  // namespace
}  // namespace engine::render
