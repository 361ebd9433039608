// The footballers on the pitch: every kind of figure (our kicker, the keeper, the player's keeper
// and the rival of the shoot-outs) is built from parts that show as separate regions in a
// rendered frame, in their places (head over shirt over shorts over legs) and in their kit; and
// the animators' states move the parts: the kicking leg swings through between the release and
// the ball leaving, a keeper's dive takes his body and hands to its side, a goal and the end
// windows make the kicker celebrate or hang his head.
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "controllers/Footballer.h"
#include "controllers/FootballerMotion.h"
#include "match_flow/CamSwitch.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/present/Presenter.h"
#include "platform/render/Png.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"
#include "support/Screenshot.h"

namespace {

using testing_support::Rgb;
using testing_support::Screenshot;

// The region of the screen a part covers: the pixels that change when it is hidden.
struct Region {
  int pixels = 0;
  glm::vec2 centre{0.0f};
  glm::vec3 meanColour{0.0f};
};

Region regionBetween(const Screenshot& with, const Screenshot& without) {
  Region r;
  for (int y = 0; y < Screenshot::H; ++y)
    for (int x = 0; x < Screenshot::W; ++x) {
      const Rgb a = with.at({x, y}), b = without.at({x, y});
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 30) continue;
      ++r.pixels;
      r.centre += glm::vec2(x, y);
      r.meanColour += glm::vec3(a.r, a.g, a.b);
    }
  if (r.pixels > 0) {
    r.centre /= static_cast<float>(r.pixels);
    r.meanColour /= static_cast<float>(r.pixels);
  }
  return r;
}

// How alike two colours are in hue whatever their brightness (1 = the same).
float hueLikeness(glm::vec3 a, glm::vec3 b) { return glm::dot(glm::normalize(a + 1.0f), glm::normalize(b + 1.0f)); }

class FootballerFigures : public testing_support::GameScenes {
 protected:
  // A shoot-out at the rival's turn: the player's keeper in goal, the rival at the spot.
  void toRivalsTurn(const std::string& scene) {
    play(scene);
    game::CamSwitch& cams = *game::CamSwitch::instance;
    ASSERT_TRUE(runUntil([&] { return cams.is_cam1 && !cams.is_cam2; }, 20.0f));
    cams.toOpponentTurn();
    frame();
  }
  // Draws only `figure` (its object and what it holds, no UI) and looks at it as the level's
  // cameras do, along +Z, from 3.4 m.
  void isolate(engine::GameObject& figure) {
    for (auto* c : world->findObjectsOfType<engine::Camera>(true)) c->gameObject().setActive(false);
    for (auto* c : world->findObjectsOfType<engine::Canvas>()) c->gameObject().setActive(false);
    for (auto* r : world->findObjectsOfType<engine::MeshRenderer>()) {
      bool inFigure = false;
      for (engine::Transform* t = &r->gameObject().transform(); t; t = t->parent())
        inFigure = inFigure || t == &figure.transform();
      if (inFigure) r->castShadows = false;  // a part's region is its own pixels, not its shadow too
      else r->setEnabled(false);
    }
    figure.setActive(true);
    const glm::vec3 at = figure.transform().position() + glm::vec3(0.0f, 0.95f, 0.0f);
    engine::Camera& cam = camera(at + glm::vec3(0.0f, 0.15f, -3.4f));
    cam.gameObject().transform().lookAt(at);
    frame();
  }
};

struct FigureCase {
  const char* scene;
  const char* figure;  // the object with the Footballer
  bool rivalsTurn;     // in a shoot-out's keeper turn (where the player's keeper and the rival show)
  bool keeper;
};

TEST_F(FootballerFigures, EachKindIsBuiltOfPartsInTheirPlacesAndInItsKit) {
  const std::vector<FigureCase> cases{
      {"Level 6", "Kicker Body", false, false},
      {"Level 6", "Rusko", false, true},
      {"Level 2", "Player Keeper Body", true, true},
      {"Level 2", "Opp Rusko Body", true, false},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.figure);
    restart();
    if (c.rivalsTurn) toRivalsTurn(c.scene);
    else load(c.scene);
    engine::GameObject& figure = object(c.figure);
    auto* fig = figure.getComponent<game::Footballer>();
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(fig->keeper, c.keeper);
    isolate(figure);
    const Screenshot whole(*world);
    if (const char* dir = std::getenv("FIGURE_SHOTS")) {
      std::vector<uint8_t> px;
      engine::renderOffscreen(*world, Screenshot::W, Screenshot::H, px);
      engine::render::writePng(std::string(dir) + "/" + c.figure + ".png", Screenshot::W, Screenshot::H, px);
    }

    std::map<std::string, Region> seen;
    for (const char* part : {"Head", "Hair", "Shirt", "Shorts", "Upper Arm L", "Upper Arm R", "Forearm L", "Forearm R", "Hand L",
                             "Hand R", "Thigh L", "Thigh R", "Shin L", "Shin R", "Boot L", "Boot R"}) {
      engine::GameObject* p = fig->part(part);
      ASSERT_NE(p, nullptr) << part;
      auto* r = p->getComponent<engine::MeshRenderer>();
      r->setEnabled(false);
      const Screenshot without(*world);
      r->setEnabled(true);
      seen[part] = regionBetween(whole, without);
    }
    int visible = 0;
    for (const auto& [name, region] : seen) visible += region.pixels >= 25 ? 1 : 0;
    EXPECT_GE(visible, 14) << "parts that show on their own";
    // Head over shirt over shorts over the legs and boots.
    EXPECT_GT(seen["Head"].centre.y, seen["Shirt"].centre.y + 40.0f);
    EXPECT_GT(seen["Shirt"].centre.y, seen["Shorts"].centre.y + 25.0f);
    EXPECT_GT(seen["Shorts"].centre.y, seen["Thigh L"].centre.y);
    EXPECT_GT(seen["Thigh R"].centre.y, seen["Shin R"].centre.y);
    EXPECT_GT(seen["Shin L"].centre.y, seen["Boot L"].centre.y);
    // Arms either side of the shirt: the figure's left is on the viewer's right.
    EXPECT_GT(std::abs(seen["Hand L"].centre.x - seen["Hand R"].centre.x), 60.0f);
    // The shirt shows in the kit's colour, not in the shorts' or the skin's.
    const glm::vec3 kit = glm::vec3(fig->colours.kit) * 255.0f;
    const glm::vec3 shirt = seen["Shirt"].meanColour;
    EXPECT_GT(hueLikeness(shirt, kit), 0.95f) << shirt.r << " " << shirt.g << " " << shirt.b;
    EXPECT_GT(hueLikeness(shirt, kit), hueLikeness(shirt, glm::vec3(fig->colours.skin) * 255.0f));
    EXPECT_GT(hueLikeness(shirt, kit), hueLikeness(shirt, glm::vec3(fig->colours.shorts) * 255.0f));
  }
}

// The two characters, and on the pitch the kicker, the keeper and the rival, differ at a glance.
TEST_F(FootballerFigures, TheFiguresOfALevelDifferAtAGlance) {
  load("Level 2");
  for (const char* figure : {"Player Keeper", "Opponent Kicker", "Opp Belto"}) object(figure).setActive(true);
  frame();
  auto kitOf = [&](const char* o) { return object(o).getComponent<game::Footballer>()->colours.kit; };
  EXPECT_NE(kitOf("Kicker Body"), kitOf("Rusko")) << "our kicker and the keeper";
  EXPECT_NE(kitOf("Player Keeper Body"), kitOf("Opp Rusko Body")) << "the player's keeper and the rival shooting at him";
  auto* rusko = object("Opp Rusko Body").getComponent<game::Footballer>();
  auto* belto = object("Opp Belto Body").getComponent<game::Footballer>();
  EXPECT_NE(rusko->colours.kit, belto->colours.kit);
  EXPECT_NE(rusko->hairStyle, belto->hairStyle);
  EXPECT_NE(rusko->bodyShape, belto->bodyShape);
}

// Where the kicking foot is in front of (+) or behind (-) the hip, along the kicker's facing.
float footAhead(game::Footballer& fig) {
  const glm::vec3 forward = fig.part("Shorts")->transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  return glm::dot(fig.part("Boot R")->transform().position() - fig.part("Thigh R")->transform().position(), forward);
}

TEST_F(FootballerFigures, TheKickingLegDrawsBackAndSwingsThroughBeforeTheBallLeaves) {
  play("Practise");
  auto& fig = *object("Kicker Body").getComponent<game::Footballer>();
  engine::Transform& thigh = fig.part("Thigh R")->transform();
  dragFromBall({0.0f, 270.0f}, 0.2f);  // let go: the kicker sets off
  const glm::quat atRelease = thigh.localRotation();
  const float footAtRelease = footAhead(fig);
  float furthestBack = footAtRelease;
  float waited = 0.0f;
  while (glm::length(ballBody().velocity()) < 1.0f && waited < 3.0f) {
    frame();
    waited += kFrame;
    furthestBack = std::min(furthestBack, footAhead(fig));
  }
  ASSERT_LT(waited, 3.0f) << "the ball never left";
  EXPECT_GT(waited, 1.0f) << "the ball left before the run-up";
  const float turned = glm::degrees(glm::angle(glm::inverse(atRelease) * thigh.localRotation()));
  EXPECT_GT(turned, 30.0f) << "the kicking thigh barely turned";
  EXPECT_LT(furthestBack, footAtRelease - 0.2f) << "the leg was never drawn back";
  EXPECT_GT(footAhead(fig), footAtRelease + 0.2f) << "the foot is not through when the ball leaves";
}

TEST_F(FootballerFigures, TheRivalsKickSwingsHisLegThrough) {
  toRivalsTurn("Level 2");
  auto& fig = *object("Opp Rusko Body").getComponent<game::Footballer>();
  const float before = footAhead(fig);
  object("Opp Rusko").getComponent<engine::Animator>()->SetTrigger("isruskokick");
  float most = before;
  for (int i = 0; i < 40; ++i) {  // the run-up and the strike: 0.55 s
    frame();
    most = std::max(most, footAhead(fig));
  }
  EXPECT_GT(most, before + 0.3f);
}

struct DiveCase {
  const char* scene;
  const char* animator;  // the object whose Animator dives
  const char* figure;
  bool rivalsTurn;
  const char* trigger;
  float side;  // world x the dive goes to (0: up)
};

TEST_F(FootballerFigures, AKeepersDiveTakesHisBodyAndHandsToItsSideInTheDivesTime) {
  const std::vector<DiveCase> cases{
      {"Level 6", "Rusko", "Rusko", false, "iscatch_L", -1.0f},
      {"Level 6", "Rusko", "Rusko", false, "iscatch_R", 1.0f},
      {"Level 6", "Rusko", "Rusko", false, "iscatch_B", 0.0f},
      {"Level 2", "Player Keeper", "Player Keeper Body", true, "iscatch_R", 1.0f},
      {"Level 2", "Player Keeper", "Player Keeper Body", true, "iscatch_L", -1.0f},
  };
  for (const DiveCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.trigger);
    restart();
    if (c.rivalsTurn) toRivalsTurn(c.scene);
    else load(c.scene);
    simulate(0.5f);
    auto& fig = *object(c.figure).getComponent<game::Footballer>();
    const glm::vec3 shirt = fig.part("Shirt")->transform().position();
    object(c.animator).getComponent<engine::Animator>()->SetTrigger(c.trigger);
    simulate(0.35f);  // the dive's time
    const glm::vec3 moved = fig.part("Shirt")->transform().position() - shirt;
    const glm::vec3 hand = fig.part("Hand L")->transform().position();
    const glm::vec3 head = fig.part("Head")->transform().position();
    if (c.side != 0.0f) {
      EXPECT_GT(moved.x * c.side, 0.5f) << "the body stays in the middle";
      // The hands reach out beyond the head towards the ball's side.
      EXPECT_GT((hand.x - head.x) * c.side, 0.1f);
    } else {
      EXPECT_GT(moved.y, 0.2f) << "no jump";
      EXPECT_GT(hand.y, head.y + 0.2f) << "the arms are not up";
    }
  }
}

TEST_F(FootballerFigures, TheKickerCelebratesAGoalAndAWinAndHangsHisHeadAfterALoss) {
  struct Case {
    const char* banner;
    const char* trigger;
    const char* clip;
  };
  for (const Case& c : {Case{"Goal Banner", "isgoal", "celebrate"}, Case{"Win Window", "iswin", "celebrate"},
                        Case{"Lost Window", "islost", "despair"}}) {
    SCOPED_TRACE(c.banner);
    restart();
    play("Level 6");
    auto& fig = *object("Kicker Body").getComponent<game::Footballer>();
    object(c.banner).getComponent<engine::Animator>()->SetTrigger(c.trigger);
    simulate(0.4f);
    EXPECT_EQ(object("Kicker").getComponent<game::FootballerMotion>()->playing(), c.clip);
    const float handOverHead = fig.part("Hand R")->transform().position().y - fig.part("Head")->transform().position().y;
    const glm::vec3 face = fig.part("Head")->transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    if (std::string(c.clip) == "celebrate") {
      EXPECT_GT(handOverHead, 0.1f) << "arms up";
    } else {
      EXPECT_LT(face.y, -0.45f) << "the head hangs";
      EXPECT_LT(handOverHead, -0.5f);
    }
  }
}

}  // namespace

namespace {

// In every level the kicker stands beside the ball's line, wholly in view of the level's camera,
// and hides neither the ball, nor the keeper, nor any pixel of the goal: posts, bar and mouth.
TEST_F(FootballerFigures, TheKickerShowsBesideTheBallAndHidesNeitherTheBallNorTheGoalMouth) {
  std::vector<std::string> scenes{"Practise"};
  for (int i = 1; i <= 30; ++i) scenes.push_back("Level " + std::to_string(i));
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    restart();
    play(scene);
    // In a shoot-out that opens with the rival's kick, on to the player's kicking turn.
    engine::GameObject& kicker = object("Kicker");
    ASSERT_TRUE(
        runUntil([&] { return kicker.activeInHierarchy() && world->mainCamera()->gameObject().name() == "Main Camera"; }, 20.0f));
    for (auto* c : world->findObjectsOfType<engine::Canvas>()) c->gameObject().setActive(false);
    const glm::vec3 ball = ballPosition();
    const glm::vec3 kick = object("Kicker Body").transform().position();
    EXPECT_LT(kick.x, ball.x - 0.5f) << "beside the ball's line";
    EXPECT_LT(kick.z, ball.z) << "behind the ball";
    const glm::vec3 goal = object("CharacterSelection").transform().position() + glm::vec3(0.0f, 1.1f, 0.6f);
    const Screenshot with(*world);
    kicker.setActive(false);
    const Screenshot without(*world);
    kicker.setActive(true);
    EXPECT_GT(with.differingPixels(without), 8000) << "the kicker is out of sight";
    const glm::vec2 head = screenOf(object("Kicker Head").transform().position());
    EXPECT_GT(head.x, 0.0f);
    EXPECT_LT(head.y, Screenshot::H - 80.0f);
    // Wholly in the picture (his shadows may run out of it): head, hands and boots inside.
    for (const char* part : {"Kicker Head", "Kicker Hand L", "Kicker Hand R", "Kicker Boot L", "Kicker Boot R"}) {
      const glm::vec2 s = screenOf(object(part).transform().position());
      EXPECT_TRUE(s.x > 6.0f && s.x < Screenshot::W - 6.0f && s.y > 6.0f && s.y < Screenshot::H - 6.0f)
          << part << " at " << s.x << ", " << s.y;
    }
    for (glm::vec3 p : {ball, goal}) {
      const glm::vec2 s = screenOf(p);
      EXPECT_EQ(with.differingPixels(without, 24, s - glm::vec2(6.0f), s + glm::vec2(6.0f)), 0)
          << "covered at " << s.x << ", " << s.y;
    }
    // The goal from the outer edge of one post to the other's, from the grass to the top of the
    // bar, with the net and the keeper inside it.
    engine::GameObject* frame = world->find("Goal") ? world->find("Goal") : world->find("Opp Goal");
    ASSERT_NE(frame, nullptr);
    const glm::vec3 g = frame->transform().position();
    const glm::vec2 low = screenOf(g + glm::vec3(-3.8f, 0.0f, 0.0f)), high = screenOf(g + glm::vec3(3.8f, 2.56f, 0.0f));
    EXPECT_EQ(with.differingPixels(without, 24, glm::min(low, high), glm::max(low, high)), 0) << "the goal is partly hidden";
  }
}

}  // namespace
