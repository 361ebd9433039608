// Stadium looks and crowds: every played scene names a look that exists and keeps its crowd in
// the stands; a look that does not exist is a warning and the day look; each look paints the
// sky, the light and the parts of the ground it owns; the night sky is dark while the pitch
// stays lit; the crowd sways, and jumps with its arms up when the kick controller cheers; the
// crowd drawn from one spectator mesh looks as the same spectators posed on the CPU.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "core/Settings.h"
#include "level_play/CrowdStand.h"
#include "level_play/StadiumLook.h"
#include "level_play/StadiumLooks.h"
#include "level_play/throwManager.h"
#include "platform/camera/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/render/Figures.h"
#include "support/SceneFixture.h"
#include "support/Screenshot.h"

namespace {

using testing_support::Rgb;
using testing_support::Screenshot;

// Integer brightness with weights 3, 6 and 1 out of 10: (100, 150, 50) gives (300 + 900 + 50) / 10
// = 125, and equal channels give back their own value.
int luminance(Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

class StadiumScenes : public testing_support::GameScenes {};

TEST_F(StadiumScenes, EveryPlayedSceneNamesALookThatExistsAndKeepsItsCrowdInTheStands) {
  int scenesWithAPitch = 0;
  for (const std::string& scene : world->scenes().buildList()) {
    if (!hasFile(scene)) continue;
    SCOPED_TRACE(scene);
    load(scene);
    if (!world->findAny("Pitch/Ground")) continue;
    ++scenesWithAPitch;
    const auto looks = world->findObjectsOfType<game::StadiumLook>();
    ASSERT_EQ(looks.size(), 1u);
    game::StadiumLook* look = looks.front();
    EXPECT_NE(game::findStadiumLook(look->look), nullptr) << look->look;
    EXPECT_EQ(log.diagnostics().end(), std::find_if(log.diagnostics().begin(), log.diagnostics().end(), [](const std::string& d) {
                return d.find("stadium look") != std::string::npos;
              }));

    // The field of play as the pitch's own markings draw it, with a margin for the goal's depth.
    auto at = [&](const char* path) {
      engine::Transform* t = look->transform().find(path);
      if (!t) ADD_FAILURE() << "no " << path;
      return t ? t->position() : glm::vec3(0.0f);
    };
    const glm::vec3 left = at("Markings/Touchline Left"), right = at("Markings/Touchline Right");
    engine::Transform* touchline = look->transform().find("Markings/Touchline Left");
    const float farEnd = left.z - (touchline ? touchline->lossyScale().z * 0.5f : 0.0f);
    const float goalLine = at("Markings/Goal Line").z;
    const float groundY = at("Ground").y;
    size_t seen = 0;
    for (game::CrowdStand* stand : world->findObjectsOfType<game::CrowdStand>(true)) {
      // The stadium's stands show outdoors, the training hall's small stand indoors.
      engine::Transform* hall = look->transform().find("Hall");
      const bool inHall = hall && stand->transform().isChildOf(*hall);
      EXPECT_EQ(stand->gameObject().activeInHierarchy(), inHall == look->applied().indoor) << stand->gameObject().name();
      for (const glm::vec3& p : stand->spectatorPositions()) {
        const bool besideThePitch = p.x < left.x - 3.0f || p.x > right.x + 3.0f;
        const bool behindTheGoal = p.z > goalLine + 15.0f;
        const bool beyondTheFarEnd = p.z < farEnd - 2.0f;
        ASSERT_TRUE(besideThePitch || behindTheGoal || beyondTheFarEnd)
            << stand->gameObject().name() << " has a spectator on the pitch at " << p.x << ", " << p.y << ", " << p.z;
        ASSERT_GT(p.y, groundY + 0.4f) << stand->gameObject().name() << " has a spectator on the grass";
        ++seen;
      }
    }
    if (!look->applied().indoor) {
      EXPECT_GT(seen, 2000u) << "a full stadium";
    }
  }
  EXPECT_GE(scenesWithAPitch, 38);
}

TEST_F(StadiumScenes, TheKickControllersCheerMakesEveryStandJump) {
  load("Level 1");
  auto stands = world->findObjectsOfType<game::CrowdStand>();
  ASSERT_FALSE(stands.empty());
  for (auto* s : stands) EXPECT_FALSE(s->cheering());
  world->findObjectsOfType<game::throwManager>().front()->HumanAnimCAll();
  // The cheer has two frames to reach the stands, and three seconds later it must be over.
  frame();
  frame();
  for (auto* s : stands) EXPECT_TRUE(s->cheering()) << s->gameObject().name();
  simulate(3.0f);
  for (auto* s : stands) EXPECT_FALSE(s->cheering()) << s->gameObject().name();
}

TEST_F(StadiumScenes, TheCrowdCheersTheWinWhileTheGameStandsStill) {
  play("Level 6");
  auto stands = world->findObjectsOfType<game::CrowdStand>();
  ASSERT_FALSE(stands.empty());
  game::throwManager& kicker = *world->findObjectsOfType<game::throwManager>().front();
  // The win routine is started directly, so no series of shots has to be played to reach it.
  kicker.startRoutine(kicker.WinWindow(), "WinWindow");
  simulate(1.2f);
  // Asserted first because a cheer seen while time was still running would prove nothing about a
  // stopped game.
  ASSERT_EQ(world->time().timeScale(), 0.0f) << "the win window stops the game";
  for (auto* s : stands) EXPECT_TRUE(s->cheering()) << s->gameObject().name();
}

// A small stadium built in code: a camera looking at a lawn, the pitch root with its look and
// its sun, towers, a hall and one stand block.
class StadiumLookScene : public testing_support::SceneFixture {
 protected:
  // These point into the scene that build() made last. Another build() loads a new scene and sets
  // them again, so a value needed from the earlier scene must be read before that.
  game::StadiumLook* look = nullptr;
  engine::Camera* cam = nullptr;
  engine::GameObject* towers = nullptr;
  engine::GameObject* hall = nullptr;
  game::CrowdStand* stand = nullptr;

  void build(const std::string& name) {
    loadScene("Stadium", [&] {
      cam = &camera({0, 1.6f, -6}, {6, 0, 0});
      auto& ground = newObject("Ground");
      ground.transform().setLocalScale({60, 1, 100});
      auto& lawn = ground.addComponent<engine::MeshRenderer>();
      lawn.mesh = "lawn";
      lawn.vertexColors = true;
      auto& line = newObject("Line", {0, 0.006f, 6});
      line.transform().setLocalScale({8, 0.01f, 0.3f});
      auto& paint = line.addComponent<engine::MeshRenderer>();
      // Unlit paint does not take its brightness from the look's light. The check that the
      // markings stay white under four different looks rests on this.
      paint.unlit = true;
      paint.castShadows = false;
      auto& pitch = newObject("Pitch");
      look = &pitch.addComponent<game::StadiumLook>();
      // Set while the scene is being built, so the name is in place before the frame below in
      // which the tests expect the look to have been applied.
      look->look = name;
      auto& sun = world->createObject("Sun", &pitch.transform());
      sun.addComponent<engine::Light>();
      towers = &world->createObject("Floodlights", &pitch.transform());
      hall = &world->createObject("Hall", &pitch.transform());
      // The stand is a root object and not a child of the pitch, so the look has to reach it
      // outside its own branch to switch it off indoors.
      auto& block = newObject("Stand", {0, 0, 40});
      stand = &block.addComponent<game::CrowdStand>();
      stand->width = 10;
      stand->rows = 3;
    });
    frame();
  }
};

TEST_F(StadiumLookScene, EachLookPaintsTheSkyTheLightAndItsOwnParts) {
  // Runs over the game's own table, so a look added there is covered without a change here. The
  // scene is rebuilt for each plan, which keeps one look's settings from passing for another's.
  for (const game::StadiumLookPlan& plan : game::stadiumLooks()) {
    SCOPED_TRACE(std::string(plan.name));
    build(std::string(plan.name));
    EXPECT_EQ(look->applied().name, plan.name);
    EXPECT_EQ(cam->backgroundColor, plan.sky);
    const auto& light = *object("Pitch/Sun").getComponent<engine::Light>();
    // The conversion drops the light's alpha, as the plan's colour has three components.
    EXPECT_EQ(glm::vec3(light.color), plan.lightColor);
    EXPECT_FLOAT_EQ(light.intensity, plan.lightIntensity);
    EXPECT_EQ(towers->activeSelf(), plan.floodlights);
    EXPECT_EQ(hall->activeSelf(), plan.indoor);
    // The stand and the hall are opposites: an indoor plan shows the hall and hides the stand, and
    // an outdoor plan does the reverse.
    EXPECT_EQ(stand->gameObject().activeSelf(), !plan.indoor);
  }
}

TEST_F(StadiumLookScene, AnUnknownLookIsAWarningAndTheDay) {
  build("moonlight");
  EXPECT_EQ(look->applied().name, "day");
  EXPECT_EQ(cam->backgroundColor, game::findStadiumLook("day")->sky);
  EXPECT_TRUE(log.contains("warning: StadiumLook on 'Pitch': no stadium look 'moonlight'; using 'day'") ||
              std::any_of(log.diagnostics().begin(), log.diagnostics().end(), [](const std::string& d) {
                return d.find("no stadium look 'moonlight'; using 'day'") != std::string::npos;
              }));
}

TEST_F(StadiumLookScene, TheNightSkyIsDarkWhileThePitchAndItsMarkingsStayLit) {
  // Both points share one column of the screen, and y counts upwards: 780 falls on the sky and 120
  // on the lawn.
  const glm::vec2 sky{240, 780}, grass{240, 120};
  build("day");
  const Screenshot day(*world);
  build("night");
  const Screenshot night(*world);
  // Guards the comparison of the lawns below: with two black frames it would read 0 >= 0 and pass.
  ASSERT_GT(luminance(day.at(grass)), 60) << "the frame shows the lawn";
  // Multiplying avoids the rounding of an integer division. A day sky of 150 needs a night sky of
  // 49 or less, since 50 * 3 is not below 150.
  EXPECT_LT(luminance(night.at(sky)) * 3, luminance(day.at(sky))) << "the night sky is a third as bright or less";
  // The same method for 80 %: a day lawn of 100 accepts 80 at night (800 >= 800) and refuses 79.
  EXPECT_GE(luminance(night.at(grass)) * 10, luminance(day.at(grass)) * 8) << "the floodlit lawn keeps 80 % of its light";
  for (const char* look : {"day", "dusk", "night", "indoor"}) {
    build(look);
    const Rgb line = Screenshot(*world).at(screenOf("Line"));
    // Tests the darkest of the three channels, so a tint fails as well as a shadow: (255, 255,
    // 220) would not count as white.
    EXPECT_GE(std::min({line.r, line.g, line.b}), 235) << look << ": the markings stay white";
  }
}

// The crowd's pose, written as the renderer asks for it before a drawn frame.
class CrowdPose : public testing_support::SceneFixture {
 protected:
  game::CrowdStand* stand = nullptr;
  engine::MeshRenderer* renderer = nullptr;

  void SetUp() override {
    SceneFixture::SetUp();
    loadScene("Crowd", [&] {
      auto& o = newObject("Stand");
      stand = &o.addComponent<game::CrowdStand>();
      stand->width = 7;
      stand->rows = 2;
      stand->fill = 1;
      stand->swayShare = 1;  // every spectator in the posed mesh
    });
    frame();
    renderer = stand->gameObject().getComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->customMesh(), nullptr);
  }
  // The swaying spectators as drawn: every copy of the figure mesh in its pose.
  engine::render::MeshData pose() {
    stand->writePose(*renderer->customMesh());
    return engine::render::posedFigures(*renderer->customMesh());
  }
  // The highest point of the crowd and the area its arms cover.
  static std::pair<float, float> topAndArms(const engine::render::MeshData& m, size_t firstSpectatorVertex) {
    float top = -1e9f, arms = 0.0f;
    for (size_t v = firstSpectatorVertex; v < m.positions.size(); ++v) top = std::max(top, m.positions[v].y);
    for (size_t b = firstSpectatorVertex; b + 16 <= m.positions.size(); b += 16)
      for (size_t q = 8; q < 16; q += 4)
        arms += glm::length(glm::cross(m.positions[b + q + 1] - m.positions[b + q], m.positions[b + q + 3] - m.positions[b + q]));
    return {top, arms};
  }
};

TEST_F(CrowdPose, SwaysAtRestAndJumpsWithItsArmsUpInACheer) {
  ASSERT_EQ(stand->spectatorCount(), 20u) << "two full rows of ten places";
  const auto restMesh = pose();
  ASSERT_EQ(restMesh.positions.size(), stand->spectatorCount() * 16) << "a figure of 16 vertices a spectator";
  const size_t first = 0;
  const auto [restTop, restArms] = topAndArms(restMesh, first);
  EXPECT_NEAR(restArms, 0.0f, 1e-4f) << "arms down are folded away";
  simulate(0.5f);
  const auto later = pose();
  float moved = 0.0f;
  for (size_t v = first; v < later.positions.size(); ++v)
    moved = std::max(moved, std::fabs(later.positions[v].x - restMesh.positions[v].x));
  EXPECT_GT(moved, 0.02f) << "the crowd sways";
  EXPECT_LT(moved, 0.2f) << "gently";

  stand->cheer();
  simulate(0.55f);
  const auto [cheerTop, cheerArms] = topAndArms(pose(), first);
  EXPECT_GT(cheerTop, restTop + 0.4f) << "hands up and a hop";
  EXPECT_GT(cheerArms, 20 * 2 * 0.05f) << "every spectator's arms show";
  simulate(stand->cheerSeconds);
  EXPECT_FALSE(stand->cheering());
  const auto [afterTop, afterArms] = topAndArms(pose(), first);
  EXPECT_NEAR(afterTop, restTop, 0.1f);
  EXPECT_NEAR(afterArms, 0.0f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(CrowdPose, AStillCrowdAsksForNoUploadUntilItCheers) {
  stand->swayAmplitude = 0.0f;
  // Writes the pose that the next call is compared with. writePose returns whether the mesh
  // changed, so this first write must come before the check that nothing moved.
  pose();
  simulate(0.5f);
  EXPECT_FALSE(stand->writePose(*renderer->customMesh())) << "nothing moved";
  stand->cheer();
  simulate(0.2f);
  EXPECT_TRUE(stand->writePose(*renderer->customMesh())) << "the cheer moves it";
}

// A paused game (time stopped) is a still picture: the swaying crowd holds its pose, so the
// window has nothing new to draw, until a cheer (a win under its window) moves it again.
TEST_F(CrowdPose, AStoppedGameHoldsTheSwayingCrowdUntilACheer) {
  pose();
  world->time().setTimeScale(0.0f);
  // Frames go on running here while game time stands at scale 0, so a sway that followed anything
  // but game time would show up as a changed pose.
  simulate(0.5f);
  EXPECT_FALSE(stand->writePose(*renderer->customMesh())) << "the crowd swayed in a paused game";
  // The cheer has to move the crowd with the time scale still at 0, so its progress cannot depend
  // on scaled time.
  stand->cheer();
  simulate(0.2f);
  EXPECT_TRUE(stand->writePose(*renderer->customMesh())) << "a cheer moves it while the game stands still";
  world->time().setTimeScale(1.0f);
  simulate(stand->cheerSeconds + 0.5f);
  EXPECT_TRUE(stand->writePose(*renderer->customMesh())) << "it sways again once the game runs";
}

}  // namespace

namespace {

TEST_F(StadiumLookScene, BetweenCheersOnlyTheSwayingShareOfTheCrowdMoves) {
  build("day");
  ASSERT_GT(stand->spectatorCount(), 20u);
  auto* swaying = stand->gameObject().getComponent<engine::MeshRenderer>();
  auto* still = object("Stand/Still Crowd").getComponent<engine::MeshRenderer>();
  ASSERT_TRUE(swaying->customMesh() && still->customMesh());
  const size_t swayers = swaying->customMesh()->figures.size(), others = still->customMesh()->figures.size();
  EXPECT_EQ(swayers + others, stand->spectatorCount());
  EXPECT_GT(others, swayers) << "most of the crowd stands still between cheers";
  EXPECT_GT(swayers, 0u);
  stand->writeStillPose(*still->customMesh());
  simulate(0.5f);
  EXPECT_TRUE(stand->writePose(*swaying->customMesh())) << "the swaying share moves";
  EXPECT_FALSE(stand->writeStillPose(*still->customMesh())) << "the rest does not";
  stand->cheer();
  simulate(0.2f);
  EXPECT_TRUE(stand->writeStillPose(*still->customMesh())) << "everyone jumps in a cheer";
}

}  // namespace

namespace {

// A run that will draw nothing (a headless run without a screenshot) gets the same stand, its
// children and its spectators, only without the meshes nobody would see.
class CrowdUndrawn : public testing_support::SceneFixture {};

TEST_F(CrowdUndrawn, TheSameStandAndSpectatorsWithoutMeshes) {
  std::vector<glm::vec3> feet[2];
  for (bool drawn : {true, false}) {
    restart();
    if (!drawn) world->endDrawnFrames();
    game::CrowdStand* stand = nullptr;
    loadScene("Crowd", [&] {
      stand = &newObject("Stand").addComponent<game::CrowdStand>();
      stand->width = 7;
      stand->rows = 2;
    });
    frame();
    feet[drawn] = stand->spectatorPositions();
    for (const char* child : {"Stand/Seats", "Stand/Still Crowd", "Stand"}) {
      SCOPED_TRACE(child);
      engine::GameObject* o = world->find(child);
      ASSERT_NE(o, nullptr);
      auto* r = o->getComponent<engine::MeshRenderer>();
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->customMesh() != nullptr, drawn);
    }
    stand->cheer();
    EXPECT_TRUE(stand->cheering());
  }
  EXPECT_FALSE(feet[1].empty());
  EXPECT_EQ(feet[0], feet[1]);
}

}  // namespace

namespace {

// The player's reduced motion: nobody sways or hops, and a cheer still happens: it lasts as long
// and raises every spectator's arms. Taking the setting back brings the sway back.
TEST_F(CrowdPose, ReducedMotionStopsTheSwayAndTheHopsButNotTheCheer) {
  const size_t first = 0;  // pose() holds the spectators alone
  const auto restMesh = pose();
  const float restTop = topAndArms(restMesh, first).first;
  game::Settings(prefs()).setReduceMotion(true);
  for (int i = 0; i < 4; ++i) {
    simulate(0.3f);
    const auto& now = pose();
    for (size_t v = first; v < now.positions.size(); ++v)
      ASSERT_NEAR(now.positions[v].x, restMesh.positions[v].x, 1e-4f) << "no sway at " << i;
  }
  stand->cheer();
  simulate(0.55f);
  EXPECT_TRUE(stand->cheering());
  const auto& cheering = pose();
  EXPECT_GT(topAndArms(cheering, first).second, 20 * 2 * 0.05f) << "every spectator's arms still go up";
  EXPECT_GT(topAndArms(cheering, first).first, restTop) << "hands above the heads";
  // The torso and head (the first 8 of a spectator's 16 vertices) stay where they stood: no hop.
  for (size_t b = first; b + 16 <= cheering.positions.size(); b += 16)
    for (size_t k = 0; k < 8; ++k) ASSERT_NEAR(cheering.positions[b + k].y, restMesh.positions[b + k].y, 1e-4f) << "a hop";
  simulate(stand->cheerSeconds);
  EXPECT_FALSE(stand->cheering()) << "the cheer lasts as long";

  game::Settings(prefs()).setReduceMotion(false);
  simulate(0.5f);
  const auto& swaying = pose();
  float moved = 0.0f;
  for (size_t v = first; v < swaying.positions.size(); ++v)
    moved = std::max(moved, std::fabs(swaying.positions[v].x - restMesh.positions[v].x));
  EXPECT_GT(moved, 0.02f) << "the sway is back";
}

// The crowd is drawn from one spectator mesh, a copy per spectator posed on the GPU from numbers
// the stand works out; the pictures must be those of the same spectators posed on the CPU into
// one plain mesh, byte for byte, at rest, swaying and in a cheer.
class CrowdPictures : public testing_support::SceneFixture {
 protected:
  game::CrowdStand* stand = nullptr;

  void SetUp() override {
    SceneFixture::SetUp();
    loadScene("Crowd", [&] {
      camera({0.0f, 3.0f, -7.0f}, {8.0f, 0.0f, 0.0f});
      newObject("Sun").addComponent<engine::Light>();
      auto& block = newObject("Stand", {0.3f, 0.0f, 0.0f});
      block.transform().setLocalEulerAngles({0.0f, 4.0f, 0.0f});
      stand = &block.addComponent<game::CrowdStand>();
      stand->width = 8;
      stand->rows = 5;
      stand->swayShare = 0.5f;
    });
    frame();
  }

  // The two crowd renderers: the swaying spectators' and the still ones'.
  std::array<engine::MeshRenderer*, 2> crowd() {
    return {stand->gameObject().getComponent<engine::MeshRenderer>(),
            object("Stand/Still Crowd").getComponent<engine::MeshRenderer>()};
  }

  // The frame as the game draws it, and the same frame with each crowd mesh replaced by its
  // spectators as posed for that frame, on the CPU, in one plain mesh; the game's meshes are
  // put back after.
  std::pair<Screenshot, Screenshot> bothWays() {
    Screenshot figures(*world);
    std::array<std::shared_ptr<engine::render::MeshData>, 2> kept;
    std::array<std::function<bool(engine::render::MeshData&)>, 2> hooks;
    for (size_t i = 0; i < 2; ++i) {
      engine::MeshRenderer* r = crowd()[i];
      kept[i] = r->customMesh();
      EXPECT_FALSE(kept[i]->figures.empty()) << "the crowd is drawn as figures";
      hooks[i] = std::move(r->beforeDraw);
      r->beforeDraw = nullptr;
      r->setCustomMesh(engine::render::posedFigures(*kept[i]));
    }
    Screenshot cpu(*world);
    for (size_t i = 0; i < 2; ++i) {
      crowd()[i]->setCustomMesh(*kept[i]);
      crowd()[i]->beforeDraw = std::move(hooks[i]);
    }
    return {std::move(figures), std::move(cpu)};
  }
};

TEST_F(CrowdPictures, AreThoseOfTheSpectatorsPosedOnTheCpu) {
  struct Moment {
    const char* what;
    float wait;  // seconds from the moment before
    bool cheer;  // a cheer starts first
  };
  const Moment moments[] = {
      {"at rest", 0.0f, false},
      {"swaying", 0.55f, false},
      {"a cheer's start, arms rising", 0.12f, true},
      {"in the cheer, a hop", 0.35f, false},
      {"the cheer ending", stand->cheerSeconds - 0.6f, false},
  };
  for (const Moment& m : moments) {
    if (m.cheer) stand->cheer();
    simulate(m.wait);
    auto [figures, cpu] = bothWays();
    EXPECT_EQ(figures.differingPixels(cpu, 0), 0) << m.what;
  }
  // The comparison sees the crowd: without it the picture is another.
  Screenshot with(*world);
  for (engine::MeshRenderer* r : crowd()) r->setEnabled(false);
  EXPECT_GT(with.differingPixels(Screenshot(*world), 0), 5000) << "the crowd fills much of the frame";
}

}  // namespace

namespace {

// A crowd group with nobody in it draws nothing: no stray spectator at the stand's origin.
class CrowdGroups : public testing_support::SceneFixture {};

TEST_F(CrowdGroups, AGroupWithNobodyInItHasNoMesh) {
  struct Case {
    const char* what;
    float swayShare, fill;
    bool swaying, still;  // whether each group has a mesh
  };
  const Case cases[] = {
      {"everyone sways", 1.0f, 1.0f, true, false},
      {"nobody sways", 0.0f, 1.0f, false, true},
      {"an empty stand", 0.5f, 0.0f, false, false},
  };
  for (const Case& c : cases) {
    restart();
    game::CrowdStand* stand = nullptr;
    loadScene("Crowd", [&] {
      stand = &newObject("Stand").addComponent<game::CrowdStand>();
      stand->width = 7;
      stand->rows = 2;
      stand->swayShare = c.swayShare;
      stand->fill = c.fill;
    });
    frame();
    auto* swaying = stand->gameObject().getComponent<engine::MeshRenderer>();
    auto* still = object("Stand/Still Crowd").getComponent<engine::MeshRenderer>();
    EXPECT_EQ(swaying->customMesh() != nullptr, c.swaying) << c.what;
    EXPECT_EQ(still->customMesh() != nullptr, c.still) << c.what;
    for (engine::MeshRenderer* r : {swaying, still}) {
      if (r->customMesh()) {
        EXPECT_FALSE(r->customMesh()->figures.empty()) << c.what << ": a figure mesh with its copies";
      }
    }
  }
}

}  // namespace
