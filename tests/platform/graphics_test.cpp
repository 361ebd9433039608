// The graphics components and the frame builder, headless: what a World turns into for the
// renderer, trails and lines, particle systems, the generated textures and the scene-file
// names of the components.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/GameContent.h"
#include "platform/core/Random.h"
#include "platform/graphics/FrameBuilder.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/TextMesh.h"
#include "platform/graphics/Textures.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/render/MeshGen.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLibrary.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// glm matrices are indexed column first, so a failure naming column 3 points at the translation.
void expectMatNear(const glm::mat4& a, const glm::mat4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << "column " << c << " row " << r;
}

void expectVecNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-5f) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, eps)
      << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

class Graphics : public testing_support::WorldFixture {
 protected:
  // Grows by one entry per mesh request, in step with detailsAsked, and is not cleared between
  // builds, so a test that builds twice sees the requests of both.
  std::vector<std::string> meshesAsked;
  std::vector<int> detailsAsked;
  FrameResources res;

  void SetUp() override {
    game::registerGameContent();  // the scenes here use the game's meshes, textures and clips
    // Handles: 1 + the mesh name's index in this list, so a wrong name shows as a wrong handle.
    res.mesh = [this](const std::string& name, int detail) -> render::MeshHandle {
      meshesAsked.push_back(name);
      detailsAsked.push_back(detail);
      static const std::vector<std::string> names = {"sphere", "football", "box",  "cylinder", "capsule",
                                                     "torus",  "plane",    "quad", "lawn"};
      auto it = std::find(names.begin(), names.end(), name);
      // Handle 0 stands for an unknown name, which is why real handles start at 1: "sphere" is 1
      // and "cylinder", at index 3, is 4.
      return it == names.end() ? 0 : static_cast<render::MeshHandle>(1 + (it - names.begin()));
    };
    res.texture = [](const std::string& name) -> render::TextureHandle { return name == "net" ? 40 : 41; };
    // Adds one rectangle whatever the world holds, so a frame with one UI item shows that the
    // callback ran exactly once for it.
    res.ui = [](World&, std::vector<render::UiItem>& out) {
      render::UiRect r;
      r.rect = {1, 2, 3, 4};
      out.emplace_back(r);
    };
  }

  // Fills a new frame from the world as it stands; no game time passes, so calling it twice in a
  // row describes the same moment.
  render::FrameDesc build() {
    render::FrameDesc f;
    buildFrame(world, f, res);
    return f;
  }
};

TEST_F(Graphics, FrameHoldsTheCameraTheFirstActiveLightAndOnlyShownMeshes) {
  Camera& cam = camera({0, 1.6f, -6}, {8, 0, 0});
  cam.fieldOfView = 55;
  cam.nearClipPlane = 0.5f;
  cam.farClipPlane = 300;
  cam.backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};

  // The first light sits on a hidden object, the third comes after the one that counts.
  auto& hiddenLight = object("Hidden Sun");
  hiddenLight.transform().setEulerAngles({90, 0, 0});
  hiddenLight.addComponent<Light>();
  hiddenLight.setActive(false);
  auto& sun = object("Sun");
  sun.transform().setEulerAngles({50, 30, 0});
  Light& light = sun.addComponent<Light>();
  light.color = {1.0f, 0.9f, 0.8f, 1.0f};
  light.intensity = 1.3f;
  light.ambient = {0.2f, 0.25f, 0.3f, 1.0f};
  auto& late = object("Late Sun");
  late.transform().setEulerAngles({10, 200, 0});
  late.addComponent<Light>().intensity = 7.0f;

  // The shown mesh is a child of a moved parent: the model is the world matrix, not the local one.
  auto& stand = object("Stand", {5, 0, 10});
  stand.transform().setEulerAngles({0, 90, 0});
  auto& post = world.createObject("Post", &stand.transform());
  post.transform().setLocalPosition({1, 2, 3});
  post.transform().setLocalScale({0.2f, 1.5f, 0.2f});
  MeshRenderer& shown = post.addComponent<MeshRenderer>();
  shown.mesh = "cylinder";
  shown.color = {1, 0, 0, 1};
  shown.castShadows = false;
  shown.texture = "grass";

  object("Off").addComponent<MeshRenderer>().setEnabled(false);
  auto& hiddenParent = object("Hidden");
  world.createObject("Inside", &hiddenParent.transform()).addComponent<MeshRenderer>();
  hiddenParent.setActive(false);

  const render::FrameDesc f = build();
  ASSERT_TRUE(f.drawScene);
  ASSERT_EQ(f.draws.size(), 1u);
  const render::DrawItem& d = f.draws[0];
  EXPECT_EQ(d.mesh, 4u);  // "cylinder"
  const glm::mat4 expected =
      glm::translate(glm::mat4(1), glm::vec3(5, 0, 10)) * glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(0, 1, 0)) *
      glm::translate(glm::mat4(1), glm::vec3(1, 2, 3)) * glm::scale(glm::mat4(1), glm::vec3(0.2f, 1.5f, 0.2f));
  expectMatNear(d.model, expected);
  EXPECT_EQ(d.material.color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(d.material.texture, 41u);
  EXPECT_FALSE(d.castShadows);
  EXPECT_EQ(meshesAsked, std::vector<std::string>{"cylinder"});
  EXPECT_EQ(detailsAsked, std::vector<int>{0});  // about 150 pixels tall on screen

  expectVecNear(f.camera.position, {0, 1.6f, -6});
  EXPECT_NEAR(glm::abs(glm::dot(f.camera.rotation, cam.transform().rotation())), 1.0f, 1e-6f);
  EXPECT_EQ(f.camera.fieldOfView, 55.0f);
  EXPECT_EQ(f.camera.nearPlane, 0.5f);
  EXPECT_EQ(f.camera.farPlane, 300.0f);
  EXPECT_EQ(f.sky, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));

  expectVecNear(f.lightDir, sun.transform().forward());
  EXPECT_LT(f.lightDir.y, -0.7f);  // pitched 50 degrees down
  EXPECT_EQ(f.lightColor, glm::vec3(1.0f, 0.9f, 0.8f));
  EXPECT_EQ(f.lightIntensity, 1.3f);
  EXPECT_EQ(f.ambient, glm::vec3(0.2f, 0.25f, 0.3f));
  ASSERT_EQ(f.ui.size(), 1u);
}

TEST_F(Graphics, CurvedMeshesFarAwayAreDrawnWithFewerFacets) {
  // 40 degrees over 800 pixels: about 1,100 pixels per metre at a depth of 1 m.
  camera({0, 0, 0}, {0, 0, 0}).fieldOfView = 40;
  struct Case {
    const char* mesh;
    glm::vec3 position;
    float scale;
    int detail;
  };
  // The expected levels place the first switch between 140 and 37 pixels and the second between 37
  // and 14. Objects around or behind the camera have no meaningful size on screen and get full
  // detail.
  const Case cases[] = {
      {"sphere", {0, 0, 5}, 1.0f, 0},     // 220 pixels across
      {"sphere", {0, 0, 30}, 1.0f, 1},    // 37 pixels
      {"sphere", {0, 0, 80}, 1.0f, 2},    // 14 pixels
      {"sphere", {0, 0, 80}, 10.0f, 0},   // the scale counts: 140 pixels
      {"capsule", {0, 0, 60}, 1.0f, 1},   // twice the sphere's bounds: 37 pixels
      {"sphere", {0, 0, 0.2f}, 1.0f, 0},  // around the camera
      {"sphere", {0, 0, -80}, 1.0f, 0},   // behind it
      {"box", {0, 0, 80}, 1.0f, 0},       // a box has one level
  };
  for (const Case& c : cases) {
    auto& o = object(c.mesh, c.position);
    // The size on screen follows the world scale: a unit sphere at 80 m covers about 1100 / 80 =
    // 14 pixels, and ten times that when scaled by 10.
    o.transform().setLocalScale(glm::vec3(c.scale));
    o.addComponent<MeshRenderer>().mesh = c.mesh;
  }
  build();
  // Must stop the test on a mismatch, since the loop below indexes detailsAsked by case. It relies
  // on one request per object in creation order, also for the sphere behind the camera.
  ASSERT_EQ(detailsAsked.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(detailsAsked[i], cases[i].detail) << cases[i].mesh << " at z " << cases[i].position.z;
}

TEST_F(Graphics, WithoutACameraOnlyTheUiIsDrawn) {
  object("Ball").addComponent<MeshRenderer>().mesh = "football";
  const render::FrameDesc f = build();
  EXPECT_FALSE(f.drawScene);
  EXPECT_TRUE(f.draws.empty());
  EXPECT_EQ(f.ui.size(), 1u);
  // A camera made later brings the scene back, and a stale frame is overwritten.
  camera({0, 1, -5});
  render::FrameDesc g;
  // Leaves three draws in the frame to stand for the previous one; a builder that only appended
  // would end with four.
  g.draws.resize(3);
  buildFrame(world, g, res);
  EXPECT_TRUE(g.drawScene);
  ASSERT_EQ(g.draws.size(), 1u);
  EXPECT_EQ(g.draws[0].mesh, 2u);
}

TEST_F(Graphics, EffectsBecomeLinesParticlesAndTexts) {
  camera({0, 1, -5});
  auto& net = object("Net").addComponent<MeshRenderer>();
  net.mesh = "quad";
  net.texture = "net";
  net.doubleSided = true;
  object("Odd").addComponent<MeshRenderer>().mesh = "pyramid";

  auto& aim = object("Aim").addComponent<LineRenderer>();
  aim.positions = {{0, 0, 0}, {0, 1, 2}, {0, 2, 4}};
  aim.width = 0.08f;
  // A single point makes no segment, so this renderer must add nothing to the frame's lines.
  object("Short").addComponent<LineRenderer>().positions = {{1, 1, 1}};

  auto& sparks = object("Sparks", {0, 1, 0}).addComponent<ParticleSystem>();
  // Without the stop, the play below would act on a system that is already running, and the burst
  // count set here might not be the one used.
  sparks.stop();  // it played on awake, with no burst
  sparks.burstCount = 5;
  sparks.additive = false;
  sparks.play();

  auto& centred = object("Board", {0, 3, 8}).addComponent<TextMesh>();
  centred.text = "GOAL";
  centred.height = 0.5f;
  auto& left = object("Label", {0, 3, 8}).addComponent<TextMesh>();
  left.text = "GOAL";
  left.height = 0.5f;
  left.anchor = "left";
  object("Empty").addComponent<TextMesh>();

  const render::FrameDesc f = build();
  ASSERT_EQ(f.draws.size(), 1u);  // the unknown mesh is skipped ...
  EXPECT_TRUE(log.diagnosticContains("unknown mesh 'pyramid'"));
  // The second build meets the same unknown mesh again, so the count below shows that the warning
  // is remembered across frames.
  build();
  EXPECT_EQ(std::count_if(log.diagnostics().begin(), log.diagnostics().end(),
                          [](const std::string& s) { return s.find("pyramid") != std::string::npos; }),
            1);  // ... and warned about once
  // The net's see-through texels need the blended pass.
  EXPECT_EQ(f.draws[0].material.texture, 40u);
  // The test never sets this colour's alpha; the builder lowers it under 1 because the net texture
  // has alpha.
  EXPECT_LT(f.draws[0].material.color.a, 0.999f);
  EXPECT_TRUE(f.draws[0].material.doubleSided);

  ASSERT_EQ(f.lines.size(), 1u);
  EXPECT_EQ(f.lines[0].points, aim.positions);
  EXPECT_EQ(f.lines[0].width, 0.08f);
  EXPECT_FALSE(f.lines[0].fade);

  // The burst is emitted inside play() itself, and no frame has run since, so all five particles
  // still sit at the emitter.
  ASSERT_EQ(f.particles.size(), 5u);
  for (const auto& p : f.particles) {
    expectVecNear(p.position, {0, 1, 0});
    EXPECT_FALSE(p.additive);
  }

  ASSERT_EQ(f.texts.size(), 2u);
  EXPECT_EQ(f.texts[0].text, "GOAL");
  // Column 3 of the model matrix is its translation, which is where the centre of the text is
  // placed.
  const glm::vec3 c0 = glm::vec3(f.texts[0].model[3]), c1 = glm::vec3(f.texts[1].model[3]);
  expectVecNear(c0, {0, 3, 8});
  // Anchored at its left edge, the text's centre lies half its width to the right.
  EXPECT_GT(c1.x, 0.3f);
  EXPECT_NEAR(c1.y, 3.0f, 1e-5f);
  // Both labels stand at x = 0, so the x of the left-anchored one is the anchor offset itself.
  EXPECT_NEAR(c1.x, left.anchorOffset().x, 1e-5f);
}

TEST_F(Graphics, TrailPointsAgeOutByGameTimeAndSetTimeZeroCutsTheTrail) {
  camera({0, 1, -5});
  auto& ball = object("Ball");
  auto& trail = ball.addComponent<TrailRenderer>();
  trail.setTime(0.5f);
  // Moves the ball before each frame, so the trail sees a new position every time and has a reason
  // to record a point.
  auto fly = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      ball.transform().translate({0.1f, 0, 0});
      frame();
    }
  };
  fly(60);
  // One point a frame, none older than half a second of game time.
  const double now = world.time().timePrecise();
  // Half a second at 60 frames a second is 30 points, and one more may sit right on the age limit,
  // hence at most 31.
  ASSERT_GT(trail.pointCount(), 25);
  EXPECT_LE(trail.pointCount(), 31);
  // The small allowance covers rounding in the summed frame times, which could put a point on the
  // limit just past it.
  for (const auto& p : trail.points()) EXPECT_LE(now - p.born, 0.5 + 1e-9);
  // The front point is the oldest. Its age must be close to the limit, or the trail would be
  // dropping points too early.
  EXPECT_GT(now - trail.points().front().born, 0.45);

  // Frozen game time: points are still recorded but none ages out.
  world.time().setTimeScale(0);
  const int before = trail.pointCount();
  fly(60);
  // With the clock stopped no age grows, so the 60 frames add 60 points and remove none.
  EXPECT_EQ(trail.pointCount(), before + 60);
  world.time().setTimeScale(1);

  const render::FrameDesc f = build();
  ASSERT_EQ(f.lines.size(), 1u);
  EXPECT_TRUE(f.lines[0].fade);
  expectVecNear(f.lines[0].points.back(), ball.transform().position());

  // Setting zero empties the trail at once, without waiting for a frame, and keeps it from
  // recording until a positive time is set again.
  trail.setTime(0);
  EXPECT_EQ(trail.pointCount(), 0);
  fly(10);
  EXPECT_EQ(trail.pointCount(), 0);
  EXPECT_TRUE(build().lines.empty());
  trail.setTime(0.5f);
  fly(3);
  // Three frames give exactly three points, so nothing from before the cut, or from the ten frames
  // flown while it was off, comes back to join the new trail.
  EXPECT_EQ(trail.pointCount(), 3);
}

TEST_F(Graphics, LineRendererIgnoresAnIndexOutsideItsPositions) {
  auto& line = object("Aim").addComponent<LineRenderer>();
  line.setPositionCount(3);
  line.setPosition(1, {1, 2, 3});
  // 3 is the first index past the end of three positions, -1 the first below the start and 100 far
  // outside.
  for (int bad : {3, -1, 100}) {
    // Clears the log each round so that a warning from an earlier index cannot satisfy the check
    // for this one.
    log.clear();
    line.setPosition(bad, {9, 9, 9});
    EXPECT_TRUE(log.diagnosticContains("position index " + std::to_string(bad))) << bad;
  }
  EXPECT_EQ(line.positionCount(), 3);
  // The valid write changed only the middle point, the others keep the zeros that setPositionCount
  // gave them, and the refused writes left no trace.
  EXPECT_EQ(line.positions, (std::vector<glm::vec3>{{0, 0, 0}, {1, 2, 3}, {0, 0, 0}}));
  // A negative count is taken as zero and empties the list.
  line.setPositionCount(-2);
  EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(Graphics, ParticleSystemBurstsStopsAndItsParticlesDie) {
  auto& ps = object("Sparks").addComponent<ParticleSystem>();
  EXPECT_TRUE(ps.isPlaying());  // plays on awake by default
  ps.stop();
  ps.clear();
  ps.rateOverTime = 0;
  ps.burstCount = 12;
  ps.startLifetime = 0.5f;
  ps.looping = false;
  ps.duration = 10;

  ps.play();
  EXPECT_EQ(ps.particleCount(), 12);
  EXPECT_TRUE(ps.isPlaying());
  simulate(0.25f);
  ps.stop();
  EXPECT_TRUE(ps.isStopped());
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 12);  // live particles fly on after stop ...
  EXPECT_TRUE(ps.isAlive());
  simulate(0.3f);
  EXPECT_EQ(ps.particleCount(), 0);  // ... and die at the end of their lifetime
  EXPECT_FALSE(ps.isAlive());

  // A non-looping cycle ends by itself; a looping one bursts again each cycle.
  ps.duration = 0.5f;
  ps.startLifetime = 0.1f;
  ps.play();
  simulate(0.6f);
  EXPECT_TRUE(ps.isStopped());
  ps.looping = true;
  ps.startLifetime = 5.0f;
  ps.play();
  simulate(1.1f);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 36);

  // Rate emission, and nothing moves or emits while game time is frozen.
  ps.stop();
  ps.clear();
  ps.burstCount = 0;
  ps.rateOverTime = 30;
  ps.duration = 100;
  ps.play();
  simulate(1.0f);
  EXPECT_NEAR(ps.particleCount(), 30, 1);
  const auto frozen = ps.particles();
  world.time().setTimeScale(0);
  simulate(0.5f);
  ASSERT_EQ(ps.particles().size(), frozen.size());
  EXPECT_EQ(ps.particles().front().position, frozen.front().position);
}

TEST_F(Graphics, ParticleShapesAimTheirParticles) {
  struct Case {
    const char* shape;
    float angle;
    // For the cone this is the cosine of its 20 degree angle, about 0.9397. For the sphere -1
    // allows any direction.
    float minForward;  // least cos of a velocity's angle to the object's forward axis
  };
  for (const Case& c : {Case{"cone", 20.0f, 0.9396f}, Case{"sphere", 0.0f, -1.0f}}) {
    auto& o = object(c.shape, {0, 0, 0});
    // Turns forward away from the default +Z, so a cone that ignored the object's rotation would
    // miss the +X axis tested below.
    o.transform().setEulerAngles({0, 90, 0});  // forward = +X
    auto& ps = o.addComponent<ParticleSystem>();
    ps.stop();
    ps.shape = c.shape;
    ps.angle = c.angle;
    ps.burstCount = 400;
    ps.play();
    float least = 1.0f, mean = 0.0f;
    for (const auto& p : ps.particles()) {
      const float cs = glm::dot(glm::normalize(p.velocity), glm::vec3(1, 0, 0));
      least = std::min(least, cs);
      // Divides by the burst count set above; a different number of particles would skew the mean.
      mean += cs / 400.0f;
      EXPECT_NEAR(glm::length(p.velocity), ps.startSpeed, 1e-4f);
    }
    EXPECT_GE(least, c.minForward - 1e-4f) << c.shape;
    if (std::string(c.shape) == "sphere") {
      // For evenly spread directions the cosine is uniform between -1 and 1. The mean of 400 such
      // values strays by about 0.03, so 0.1 leaves ample room, and a smallest value above -0.9 is
      // all but impossible.
      EXPECT_LT(least, -0.9f);  // every direction, evenly
      EXPECT_NEAR(mean, 0.0f, 0.1f);
    }
  }
}

// The World's random sequence after one second of frames, with or without effects playing.
uint64_t worldDrawAfterASecond(bool withParticles, int seed, std::vector<glm::vec3>* positions) {
  // Both branches start from the same options and run the same 60 ticks, so any difference in the
  // returned draw must come from the particle system.
  World w(WorldOptions{42});
  if (withParticles) {
    auto& ps = w.createObject("Sparks").addComponent<ParticleSystem>();
    // The system plays as soon as it is added; it is stopped here so that the seed and the
    // settings are in place before the burst that is measured.
    ps.stop();
    ps.setSeed(seed);
    ps.rateOverTime = 0;
    // Five seconds outlasts the one second simulated, so all 50 particles can still be collected
    // at the end.
    ps.startLifetime = 5;
    ps.burstCount = 50;
    ps.shape = "sphere";
    ps.play();
    for (int i = 0; i < 60; ++i) w.tick(1.0f / 60.0f);
    if (positions)
      for (const auto& p : ps.particles()) positions->push_back(p.position);
  } else {
    for (int i = 0; i < 60; ++i) w.tick(1.0f / 60.0f);
  }
  // Draws the next number of the world's sequence: had the effect used even one, this value would
  // differ from that of the plain run.
  return w.random().nextU64();
}

TEST(ParticleRandomness, SameSeedSameParticlesAndTheWorldsDrawsUntouched) {
  std::vector<glm::vec3> a, b, c;
  const uint64_t plain = worldDrawAfterASecond(false, 0, nullptr);
  // Equal draws show that particles take their random numbers from a generator of their own, so
  // adding an effect cannot change what happens in the game.
  EXPECT_EQ(worldDrawAfterASecond(true, 7, &a), plain);
  worldDrawAfterASecond(true, 7, &b);
  worldDrawAfterASecond(true, 8, &c);
  // Stops if the list is not full; two empty lists would also compare equal below.
  ASSERT_EQ(a.size(), 50u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(GeneratedTextures, HaveTheirSizeAndCharacter) {
  game::registerGameContent();  // the game's meshes and textures are among those checked
  LogCapture log;
  struct Case {
    const char* name;
    int w, h;
    bool seeThrough;
  };
  for (const Case& c : {Case{"grass", 64, 80, false}, Case{"net", 128, 128, true}, Case{"crowd", 96, 48, false}}) {
    const std::vector<uint8_t> img = generateTexture(c.name, c.w, c.h);
    // Four bytes a texel, red, green, blue and alpha: 64 by 80 makes 20480 bytes.
    ASSERT_EQ(img.size(), static_cast<size_t>(c.w * c.h * 4)) << c.name;
    // Counts the distinct colours of texels that are not fully clear, keyed by red, green and blue
    // packed into one number; alpha is left out of the key.
    std::map<uint32_t, int> colours;
    int clear = 0;
    for (size_t i = 0; i < img.size(); i += 4) {
      if (img[i + 3] == 0) ++clear;
      else colours[uint32_t(img[i]) << 16 | uint32_t(img[i + 1]) << 8 | img[i + 2]]++;
    }
    EXPECT_EQ(clear > 0, c.seeThrough) << c.name;
    EXPECT_EQ(textureHasAlpha(c.name), c.seeThrough) << c.name;
    // Opaque textures are no flat fill; the net is white cords on clear texels.
    EXPECT_GT(colours.size(), c.seeThrough ? 0u : 8u) << c.name;
    // Some texels must remain visible: a wholly clear image would pass the see-through check
    // above.
    EXPECT_LT(clear, c.w * c.h) << c.name;
    EXPECT_EQ(generateTexture(c.name, c.w, c.h), img) << c.name;  // deterministic
  }
  // Grass: the bottom and the next band differ in brightness (the mown stripes).
  const auto grass = generateTexture("grass", 10, 100);
  // Mean green of one row, read at byte 1 of each four-byte texel; averaging ten texels evens out
  // the noise between neighbours.
  auto green = [&](int row) {
    int sum = 0;
    for (int x = 0; x < 10; ++x) sum += grass[(static_cast<size_t>(row) * 10 + static_cast<size_t>(x)) * 4 + 1];
    return sum / 10;
  };
  EXPECT_GT(std::abs(green(95) - green(85)), 15);
  // Rows 95 and 85 lie in neighbouring bands and differ, while 95 and 75 match: each band is 10 of
  // the 100 rows and the pattern repeats every 20.
  EXPECT_LT(std::abs(green(95) - green(75)), 8);

  EXPECT_TRUE(generateTexture("marble", 8, 8).empty());
  EXPECT_TRUE(log.diagnosticContains("unknown texture 'marble'"));
  // A size of zero gives an empty image even for a known name.
  EXPECT_TRUE(generateTexture("net", 0, 8).empty());
}

TEST(CachedResources, UploadEachNameOnce) {
  game::registerGameContent();  // the game's meshes and textures are among those checked
  LogCapture log;
  std::vector<size_t> meshVertices;
  std::vector<std::pair<int, int>> textureSizes;
  FrameResources r = cachedResources(
      [&](const render::MeshData& m) {
        meshVertices.push_back(m.vertexCount());
        EXPECT_EQ(m.validate(), "");
        // The handle is the number of uploads so far, so the values below also tell in which order
        // meshes were uploaded.
        return static_cast<render::MeshHandle>(meshVertices.size());
      },
      [&](int w, int h, const uint8_t* px) {
        EXPECT_NE(px, nullptr);
        textureSizes.emplace_back(w, h);
        return static_cast<render::TextureHandle>(100 + textureSizes.size());
      });
  EXPECT_EQ(r.mesh("box", 0), 1u);
  EXPECT_EQ(r.mesh("sphere", 0), 2u);
  EXPECT_EQ(r.mesh("box", 2), 1u);  // one box for every level
  // An unknown mesh gives 0 without an upload or a log entry here, as the single diagnostic at the
  // end shows; the frame builder is the one that warns about it.
  EXPECT_EQ(r.mesh("pyramid", 0), 0u);
  EXPECT_EQ(r.mesh("sphere", 2), 3u);
  EXPECT_EQ(r.mesh("sphere", 9), 3u);  // past the coarsest: the coarsest
  EXPECT_EQ(meshVertices.size(), 3u);
  EXPECT_EQ(meshVertices[0], 24u);  // a box: four corners a face
  // The coarsest sphere has less than a quarter of the vertices of the full one.
  EXPECT_LT(meshVertices[2] * 4, meshVertices[1]);
  EXPECT_EQ(r.texture("net"), 101u);
  EXPECT_EQ(r.texture("net"), 101u);
  EXPECT_EQ(r.texture("marble"), 0u);
  // The failed lookup is remembered too; asking again must not repeat the warning counted below.
  EXPECT_EQ(r.texture("marble"), 0u);
  EXPECT_EQ(textureSizes, (std::vector<std::pair<int, int>>{{512, 512}}));
  EXPECT_EQ(log.diagnostics().size(), 1u);  // the unknown texture, once
}

TEST(CachedResources, ACustomMeshIsUploadedAgainOnlyWhenItChangesAndFreedWhenGone) {
  std::vector<std::string> calls;
  render::MeshHandle next = 1;
  FrameResources r = cachedResources(
      [&](const render::MeshData& m) {
        calls.push_back("upload " + std::to_string(m.vertexCount()));
        return next++;
      },
      [](int, int, const uint8_t*) { return render::TextureHandle{0}; },
      [&](render::MeshHandle h, const render::MeshData& m) {
        calls.push_back("update " + std::to_string(h));
        return m.vertexCount() == 4;  // the renderer refuses another vertex count
      },
      [&](render::MeshHandle h) { calls.push_back("destroy " + std::to_string(h)); });
  auto mesh = std::make_shared<render::MeshData>(render::makeQuad());
  EXPECT_EQ(r.customMesh(mesh, 1), 1u);
  EXPECT_EQ(r.customMesh(mesh, 1), 1u);
  EXPECT_EQ(r.customMesh(mesh, 2), 1u);  // moved vertices: in place
  *mesh = render::makeGrid(1, 1, 2, 2);
  EXPECT_EQ(r.customMesh(mesh, 3), 2u);  // another vertex count: uploaded anew
  mesh.reset();
  auto other = std::make_shared<render::MeshData>(render::makeQuad());
  EXPECT_EQ(r.customMesh(other, 1), 3u);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"upload 4", "update 1", "update 1", "destroy 1", "upload 9", "destroy 2", "upload 4"}));
}

TEST(NamedMeshes, HaveTheirDocumentedUnitSizes) {
  game::registerGameContent();  // the game's meshes and textures are among those checked
  struct Case {
    const char* name;
    glm::vec3 size;
  };
  // Scene files and game code scale these meshes by real sizes, so a changed unit size would
  // resize the objects using them: a ball scaled by 0.22 is 0.22 m across only while the mesh is 1
  // wide.
  for (const Case& c : {Case{"sphere", {1, 1, 1}}, Case{"football", {1, 1, 1}}, Case{"box", {1, 1, 1}},
                        Case{"cylinder", {1, 2, 1}}, Case{"capsule", {1, 2, 1}}, Case{"torus", {1, 0.2f, 1}},
                        Case{"plane", {1, 0, 1}}, Case{"quad", {1, 1, 0}}, Case{"lawn", {1, 0, 1}}}) {
    ASSERT_TRUE(isMeshName(c.name));
    for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
      const render::MeshData m = meshByName(c.name, detail);
      ASSERT_EQ(m.validate(), "") << c.name;
      // Starts the box inside out, so the first vertex sets both corners.
      glm::vec3 lo(1e9f), hi(-1e9f);
      for (const auto& p : m.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      // Round meshes are polygons: a little under, the coarsest most.
      expectVecNear(hi - lo, c.size, detail == 0 ? 0.01f : 0.05f);
      // Checks that the mesh is centred on its origin, so that scaling or turning an object does
      // not shift it.
      expectVecNear((hi + lo) * 0.5f, glm::vec3(0), detail == 0 ? 2e-3f : 0.03f);
    }
  }
  EXPECT_FALSE(isMeshName("pyramid"));
  EXPECT_EQ(meshByName("pyramid").vertexCount(), 0u);
}

TEST_F(Graphics, SceneFilesNameTheComponentsAndTheirFields) {
  ComponentRegistry registry;
  registerEngineComponents(registry);
  SceneLibrary library(std::filesystem::temp_directory_path(), registry);
  auto err = library.loadText(world, R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.6, -6],
     "components": [{"type": "Camera", "backgroundColor": "#336699"}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [
      {"type": "Light", "color": [1, 0.95, 0.9], "intensity": 1.1, "ambient": "#505a64"}]},
    {"name": "Pitch", "scale": [40, 1, 60], "components": [
      {"type": "MeshRenderer", "mesh": "plane", "texture": "grass", "castShadows": false}]},
    {"name": "Ball", "position": [0, 0.11, 0], "scale": 0.22, "components": [
      {"type": "MeshRenderer", "mesh": "football", "vertexColors": true, "color": [1, 1, 1, 1],
       "unlit": false, "doubleSided": false},
      {"type": "TrailRenderer", "time": 0.4, "width": 0.12, "color": [1, 1, 1, 0.6], "minVertexDistance": 0.02},
      {"type": "AudioSource", "clip": "kick", "volume": 0.8, "loop": false, "playOnAwake": false, "mute": false}]},
    {"name": "Aim", "components": [
      {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 1, 5]], "width": 0.05, "color": "#ffffffcc"}]},
    {"name": "Sparkle", "components": [
      {"type": "ParticleSystem", "playOnAwake": true, "looping": false, "duration": 1, "rateOverTime": 0,
       "burstCount": 25, "startLifetime": 0.8, "startSpeed": 3, "startSize": 0.05, "startColor": "#ffd700",
       "gravityModifier": 0.5, "shape": "sphere", "angle": 25, "radius": 0.1, "additive": true,
       "fadeOut": true, "seed": 3, "maxParticles": 200}]},
    {"name": "Score", "position": [0, 4, 20], "components": [
      {"type": "TextMesh", "text": "3 - 1", "height": 1.2, "color": "#ffffff", "bold": true, "anchor": "bottom"}]}
  ]})",
                              "graphics.json");
  ASSERT_FALSE(err) << *err;
  frame();
  const render::FrameDesc f = build();
  EXPECT_EQ(f.draws.size(), 2u);
  EXPECT_EQ(f.lines.size(), 1u);  // the trail has a single point: the ball has not moved
  EXPECT_EQ(f.particles.size(), 25u);
  ASSERT_EQ(f.texts.size(), 1u);
  EXPECT_TRUE(f.texts[0].bold);
  EXPECT_GT(f.texts[0].model[3].y, 4.0f);  // standing on its anchor
  EXPECT_NEAR(f.lightIntensity, 1.1f, 1e-6f);
  EXPECT_NEAR(f.sky.b, 0.6f, 1e-6f);
  EXPECT_EQ(world.find("Ball")->getComponent<TrailRenderer>()->time(), 0.4f);
}

}  // namespace

namespace {

// In a run that will draw no more frames the particles and the trail's points are not made, but
// a system's cycles run as in a drawn run: a non-looping one stops after its duration, a looping
// one goes on, and play() and stop() answer as ever.
TEST(UndrawnEffects, NoParticlesOrTrailPointsAndTheSameCycles) {
  struct Seen {
    std::vector<bool> stopped;  // of the non-looping system, frame by frame
    bool loopingPlays = false;
    int particles = 0, trailPoints = 0;
  };
  Seen seen[2];
  for (bool drawn : {true, false}) {
    World w;
    if (!drawn) w.endDrawnFrames();
    auto& once = w.createObject("Once").addComponent<ParticleSystem>();
    once.looping = false;
    once.duration = 0.3f;
    once.burstCount = 5;
    auto& loop = w.createObject("Loop").addComponent<ParticleSystem>();
    loop.duration = 0.2f;
    GameObject& ball = w.createObject("Ball");
    auto& trail = ball.addComponent<TrailRenderer>();
    once.stop();
    once.play();
    Seen& s = seen[drawn ? 0 : 1];  // 0: drawn, 1: drawing nothing
    for (int i = 0; i < 40; ++i) {
      ball.transform().setPosition({0.1f * static_cast<float>(i), 1, 0});
      w.tick(1.0f / 60.0f);
      s.stopped.push_back(once.isStopped());
      s.particles = std::max(s.particles, once.particleCount() + loop.particleCount());
      s.trailPoints = std::max(s.trailPoints, trail.pointCount());
    }
    s.loopingPlays = loop.isPlaying();
  }
  EXPECT_EQ(seen[0].stopped, seen[1].stopped);
  EXPECT_FALSE(seen[1].stopped.front());
  EXPECT_TRUE(seen[1].stopped.back()) << "the non-looping cycle ended";
  EXPECT_TRUE(seen[0].loopingPlays && seen[1].loopingPlays);
  EXPECT_GT(seen[0].particles, 0);
  EXPECT_GT(seen[0].trailPoints, 1);
  EXPECT_EQ(seen[1].particles, 0);
  EXPECT_EQ(seen[1].trailPoints, 0);
}

}  // namespace
