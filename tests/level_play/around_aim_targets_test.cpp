// The aim line, the magic-ball effect follower, the floating points of a target and the moving
// targets.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_play/Line.h"
#include "level_play/TargetScript.h"
#include "level_play/magicball.h"
#include "level_play/travel2.h"
#include "menus/Ball_select.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefStore.h"
#include "support/SceneFixture.h"

using namespace engine;
using game::Line;

namespace {

class AimLine : public testing_support::SceneFixture {
 protected:
  // A level with the camera at (0, 1, -20) looking along +Z, a wall 10 m ahead that the
  // pointer's ray hits (when asked), and the aim line.
  void level(const std::string& name, bool wall = true) {
    loadScene(name, [this, wall] {
      kick = &kickController();
      play = &playStarted();
      camera({0.0f, 1.0f, -20.0f});
      if (wall) box("Wall", {0.0f, 0.0f, -10.0f}, {60.0f, 60.0f, 1.0f});
      auto& o = newObject("AimLine");
      renderer = &o.addComponent<LineRenderer>();
      o.addComponent<Line>();
    });
    line = Line::instance.get();
    ASSERT_NE(line, nullptr);
  }
  void dragAt(glm::vec2 p) {
    kick->isdrag = true;
    moveTo(p);
    frame();
  }
  game::throwManager* kick = nullptr;
  game::CountDown* play = nullptr;
  LineRenderer* renderer = nullptr;
  Line* line = nullptr;
};

TEST_F(AimLine, FollowsThePointerAtItsDepthClampedToTheGoalMouth) {
  struct Case {
    const char* scene;
    glm::vec2 pointer;
    glm::vec3 point;
  };
  const Case cases[] = {
      {"Level 5", {240, 400}, {0.0f, 1.0f, -12.0f}},  // depth 20 - 12 = 8 m from the camera
      {"Practise", {240, 400}, {0.0f, 1.0f, -8.0f}},  // 4 m farther
      {"Level 5", {0, 0}, {-2.0f, -3.0f, -12.0f}},    // clamped low left
      {"Level 5", {480, 800}, {2.0f, 3.3f, -12.0f}},  // clamped high right
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.scene) + " at " + toText(glm::vec3(k.pointer, 0.0f)));
    level(k.scene);
    dragAt(k.pointer);
    ASSERT_TRUE(line->isMousePressed);
    ASSERT_EQ(line->pointsList.size(), 1u);
    EXPECT_NEAR(glm::distance(line->pointsList[0], k.point), 0.0f, 1e-3f) << toText(line->pointsList[0]);
    EXPECT_EQ(line->mousePos, line->pointsList[0]);
    EXPECT_EQ(line->lastPos, line->pointsList[0]);
    ASSERT_EQ(renderer->positionCount(), 1);
    EXPECT_EQ(renderer->position(0), line->pointsList[0]);
    EXPECT_TRUE(renderer->enabled());
  }
}

TEST_F(AimLine, GrowsWhileDraggedAndHidesTwoSecondsAfterItStarted) {
  level("Level 5");
  dragAt({240, 400});
  EXPECT_TRUE(line->islinestop);
  for (int i = 1; i < 100; ++i) {
    moveTo({240.0f + static_cast<float>(i), 400.0f});
    frame();
  }
  const size_t grown = line->pointsList.size();
  EXPECT_EQ(grown, 100u);
  EXPECT_EQ(renderer->positionCount(), 100);
  EXPECT_TRUE(renderer->enabled());
  runFor(2.0f - 100 * kFrame + 0.02f);
  EXPECT_FALSE(renderer->enabled());
  EXPECT_FALSE(line->isMousePressed);
  const size_t atFade = line->pointsList.size();
  EXPECT_LT(atFade, 125u);
  moveTo({300, 300});
  runFor(0.5f);  // the drag goes on, the line does not
  EXPECT_EQ(line->pointsList.size(), atFade);

  // Only after the ball reset clears islinestop does the next shot draw a new line.
  line->islinestop = false;
  dragAt({240, 400});
  EXPECT_TRUE(line->isMousePressed);
  EXPECT_EQ(line->pointsList.size(), 1u);
}

TEST_F(AimLine, ReleasingThePointerStopsTheLine) {
  level("Level 5");
  dragAt({240, 400});
  pointer(InputEvent::Kind::PointerDown, {240, 400});
  frame();
  pointer(InputEvent::Kind::PointerUp, {250, 400});
  frame();
  EXPECT_FALSE(line->isMousePressed);
  const size_t n = line->pointsList.size();
  runFor(0.3f);
  EXPECT_EQ(line->pointsList.size(), n);
}

TEST_F(AimLine, NoLineOverAControlBeforePlayOrWhenTheRayHitsNothing) {
  level("Level 5");
  uiPanel({240, 400}, {100, 100});
  dragAt({240, 400});  // over the control: the frame does not count
  EXPECT_FALSE(line->islinestop);
  EXPECT_TRUE(line->pointsList.empty());
  play->iscountStart = false;
  dragAt({100, 200});  // before "Go"
  EXPECT_FALSE(line->islinestop);
  EXPECT_TRUE(line->pointsList.empty());
  play->iscountStart = true;
  dragAt({100, 200});
  EXPECT_TRUE(line->isMousePressed);

  level("Level 5", /*wall=*/false);
  dragAt({240, 400});  // the first frame that counts points at nothing
  EXPECT_TRUE(line->islinestop);
  EXPECT_FALSE(line->isMousePressed);
  box("LateWall", {0.0f, 0.0f, -10.0f}, {60.0f, 60.0f, 1.0f});
  runFor(0.5f);  // no line for this shot, even now that the ray would hit
  EXPECT_TRUE(line->pointsList.empty());
  EXPECT_EQ(renderer->positionCount(), 0);
}

// --- the magic-ball effect ---

class MagicBall : public testing_support::SceneFixture {
 protected:
  void level(int chosenBall) {
    world->prefs().setInt("PreferedBall", chosenBall);
    loadScene("Level 5", [this] {
      auto& balls = newObject("Balls");
      for (int i = 0; i < 4; ++i) {
        auto& b = world->createObject("Ball" + std::to_string(i), &balls.transform());
        b.transform().setPosition({static_cast<float>(i) * 2.0f, 0.0f, 5.0f});
        targets.push_back(&b);
      }
      balls.addComponent<game::Ball_select>();
      effect = &newObject("Effect").addComponent<game::magicball>();
      for (int i = 0; i < 3; ++i) effect->target.push_back(targets[static_cast<size_t>(i)]->transformRef());
      effect->offset = {0.0f, 0.5f, 0.0f};
    });
  }
  glm::vec3 at() const { return effect->transform().position(); }
  std::vector<GameObject*> targets;
  game::magicball* effect = nullptr;
};

TEST_F(MagicBall, FollowsTheChosenBallAndTheFirstTargetForAnIndexBeyondTwo) {
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    targets.clear();
    level(k);
    EXPECT_TRUE(targets[static_cast<size_t>(k)]->activeSelf());
    const glm::vec3 goal = targets[static_cast<size_t>(k)]->transform().position() + effect->offset;
    if (k == 0) {  // a fresh world: 1/30 s is one physics step, a tenth of the way (5 x 0.02 s)
      frame();
      frame();
      EXPECT_NEAR(glm::distance(at(), goal * 0.1f), 0.0f, 1e-4f);
    }
    simulate(2.0f);
    EXPECT_NEAR(glm::distance(at(), goal), 0.0f, 1e-3f);
  }
  // a ball past the third has no target of its own: the first target stands where the ball is
  game::Ball_select::instance->selectionIndex = 3;
  targets[0]->transform().setPosition({9.0f, 9.0f, 9.0f});
  simulate(2.0f);
  EXPECT_NEAR(glm::distance(at(), glm::vec3(9.0f, 9.5f, 9.0f)), 0.0f, 1e-3f);
  game::Ball_select::instance->selectionIndex = -1;  // none chosen: the effect stays put
  const glm::vec3 last = at();
  targets[0]->transform().setPosition({-9.0f, 0.0f, 0.0f});
  simulate(1.0f);
  EXPECT_LT(glm::distance(at(), last), 1e-3f);
}

// --- targets ---

class Targets : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    kick = &kickController();
    anim = &triggerRecorder("FloatAnim", {"isfloatup"});
    auto& templ = world->createAsset("FloatText");
    templ.addComponent<TextMesh>().text = "?";
    auto& o = newObject("Target", {1.0f, 2.0f, 20.0f});
    o.transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    target = &o.addComponent<game::TargetScript>();
    target->floatAnim = anim->ref<Animator>();
    target->floatingText = templ.ref();
  }
  void hitBy(const char* tag) {
    auto& b = newObject(std::string("Hitter-") + tag);
    b.setTag(tag);
    Collision c;
    c.gameObject = &b;
    c.transform = &b.transform();
    target->onCollisionEnter(c);
  }
  game::throwManager* kick = nullptr;
  Animator* anim = nullptr;
  game::TargetScript* target = nullptr;
};

TEST_F(Targets, ThePlayersBallRaisesTheShotsPointsInFloatingText) {
  kick->targetshowcount = 3;
  hitBy("Player");
  EXPECT_TRUE(anim->triggerSet("isfloatup"));
  GameObject* text = world->find("FloatText(Clone)");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getComponent<TextMesh>()->text, " + 3");
  EXPECT_NEAR(glm::distance(text->transform().position(), glm::vec3(1.0f, 2.0f, 20.0f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(text->transform().eulerAngles()), 0.0f, 1e-3f);
  runFor(game::TargetScript::kFloatingTextSeconds + 0.05f);
  EXPECT_EQ(world->find("FloatText(Clone)"), nullptr);  // gone again
}

TEST_F(Targets, OtherBallsOrNoTemplateMakeNoText) {
  hitBy("ball");
  EXPECT_FALSE(anim->triggerSet("isfloatup"));
  target->floatingText = nullptr;
  hitBy("Player");
  EXPECT_FALSE(anim->triggerSet("isfloatup"));
  EXPECT_EQ(world->find("FloatText(Clone)"), nullptr);
}

// --- moving targets ---

class Moving : public testing_support::SceneFixture {
 protected:
  game::travel2& mover(std::vector<glm::vec3> points, float speed) {
    world->beginLoad();
    auto& o = newObject("Mover", {50.0f, 50.0f, 50.0f});
    auto& t = o.addComponent<game::travel2>();
    for (size_t i = 0; i < points.size(); ++i)
      t.spawnPoints.push_back(newObject("P" + std::to_string(i), points[i]).transformRef());
    t.moveSpeed = speed;
    world->endLoad();
    return t;
  }
};

TEST_F(Moving, TravelsTheLoopAtItsSpeedAndWrapsToTheFirstPoint) {
  // 2 m/s at 60 frames a second: 1/30 m a frame; each side of 2 m takes 60 frames.
  auto& t = mover({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, 2.0f);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) frame();
  };
  auto near = [&](glm::vec3 p) { return glm::distance(t.transform().position(), p) < 1e-3f; };
  frames(1);  // start puts it on the first point; it turns to the next and moves
  EXPECT_EQ(t.currentPosition, 1);
  EXPECT_TRUE(near({1.0f / 30.0f, 0, 0}));
  frames(30);
  EXPECT_TRUE(near({31.0f / 30.0f, 0, 0}));
  frames(45);  // frame 76: on the second side for 16 frames
  EXPECT_EQ(t.currentPosition, 2);
  EXPECT_TRUE(near({2, 16.0f / 30.0f, 0}));
  frames(60);  // frame 136: 16 frames back along the diagonal to the first point
  EXPECT_EQ(t.currentPosition, 0);
  const float d = 2.0f - 16.0f / 30.0f / std::sqrt(2.0f);
  EXPECT_TRUE(near({d, d, 0})) << toText(t.transform().position());
}

TEST_F(Moving, OnePointMeansStandingStill) {
  auto& t = mover({{3, 1, 7}}, 5.0f);
  runFor(1.0f);
  EXPECT_EQ(t.currentPosition, 0);
  EXPECT_EQ(t.transform().position(), glm::vec3(3, 1, 7));
}

}  // namespace
