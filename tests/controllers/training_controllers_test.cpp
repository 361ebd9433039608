// The training mini-games' controllers in the authored training scenes and in small scenes
// built here: the curve throw's rejections, curve side, speeds and spin-down; the target drag's
// swipes, force and return from a post; the swipe duel's turns and the swipes that kick nothing;
// the flick's speed table and a flick from the Back button; the throw under the pointer; the
// small components.
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "controllers/Ball.h"
#include "controllers/Drag.h"
#include "controllers/FloatingTextScipt.h"
#include "controllers/SwipeControl.h"
#include "controllers/ThrowBallController.h"
#include "controllers/ballJava.h"
#include "controllers/cube.h"
#include "controllers/flickBall.h"
#include "support/SceneFixture.h"

namespace {

using Kind = engine::InputEvent::Kind;

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class Training : public testing_support::GameScenes {
 protected:
  game::ThrowBallController& thrower() { return *game::ThrowBallController::Instance(); }
  engine::GameObject& thrownBall() { return *thrower().currentBall.get(); }
  // Loads the curve scene and waits for its first ball (3 s after the start).
  void curveScene() {
    load("Training Curve");
    ASSERT_TRUE(runUntil([&] { return thrower().currentBall.get() != nullptr; }, 4.0f));
    frame();
  }
  glm::vec2 ballScreen() { return screenOf(thrownBall().transform().position()); }
  // Presses on the ball and moves the pointer through `points` (one a frame), then releases
  // after `holdFrames` frames standing still.
  void gesture(std::initializer_list<glm::vec2> offsets, int holdFrames = 0) {
    const glm::vec2 start = ballScreen();
    pointer(Kind::PointerDown, start);
    frame();
    glm::vec2 last = start;
    for (glm::vec2 o : offsets) {
      last = start + o;
      moveTo(last);
      frame();
    }
    for (int i = 0; i < holdFrames; ++i) frame();
    pointer(Kind::PointerUp, last);
    frame();
  }
};

TEST_F(Training, CurveThrowRejectsAStillOrDownwardReleaseAndGlidesBackInAThirdOfASecond) {
  curveScene();
  const glm::vec3 rest = thrownBall().transform().position();
  struct Case {
    const char* what;
    std::initializer_list<glm::vec2> moves;
    int hold;
  };
  for (const Case& c : {Case{"stood still before the release", {{0, 20}, {0, 40}, {0, 60}}, 2},
                        Case{"moving down", {{0, -20}, {0, -40}, {0, -60}}, 0}}) {
    gesture(c.moves, c.hold);
    EXPECT_EQ(lines("Spawming new Ball.."), 1) << c.what << ": no throw, no new ball";
    runFor(0.35f);
    EXPECT_LT(glm::distance(thrownBall().transform().position(), rest), 0.06f) << c.what << ": back at rest (hop aside)";
  }
}

TEST_F(Training, ADragWithEqualMovesInXAndYNeverGetsCurveReady) {
  curveScene();
  game::ThrowBallController& c = thrower();
  thrownBall().getComponent<game::Ball>()->isThrow(true);  // no idle hop
  // The spin tracking of a drag under way, fed ball moves that are exactly equal in x and y.
  c.isCalculatingDir = true;
  c.isStartRoate = true;
  engine::Transform& b = thrownBall().transform();
  b.setPosition({1.0f, 1.0f, b.position().z});
  frame();
  for (int i = 0; i < 60; ++i) {
    const glm::vec3 p = b.position();
    b.setPosition({p.x + 0.05f, p.y + 0.05f, p.z});
    frame();
  }
  EXPECT_FALSE(c.isCurveReady);
  EXPECT_EQ(c.totalX, 0.0f);
  EXPECT_EQ(c.totalY, 0.0f);
  c.isCalculatingDir = false;
}

TEST_F(Training, ACirclingDragCurvesTheThrowToTheSideItWasSpun) {
  float sideways[2] = {0, 0};
  int sensesSeen[2] = {0, 0};
  for (int sense = 0; sense < 2; ++sense) {
    restart();
    curveScene();
    const glm::vec2 start = ballScreen();
    pointer(Kind::PointerDown, start);
    frame();
    // Circles of 40 px, clockwise or anticlockwise, then a quick flick up.
    for (int i = 1; i <= 72; ++i) {
      const float a = static_cast<float>(i) * 0.35f * (sense == 0 ? -1.0f : 1.0f);
      moveTo(start + 40.0f * glm::vec2(std::sin(a), 1.0f - std::cos(a)));
      frame();
    }
    ASSERT_TRUE(thrower().isCurveReady) << "sense " << sense;
    glm::vec2 p = start;
    for (int i = 1; i <= 6; ++i) {
      p = start + glm::vec2(0, 30.0f * static_cast<float>(i));
      moveTo(p);
      frame();
    }
    pointer(Kind::PointerUp, p);
    frame();
    EXPECT_EQ(lines("This is a Curve Throw"), 1);
    sensesSeen[sense] = thrower().angleDirection;
    engine::GameObject& b = thrownBall();
    const glm::vec3 p0 = b.transform().position();
    const glm::vec3 right = b.transform().right();  // the ball's own right as it leaves
    runFor(1.0f);
    EXPECT_TRUE(finite(b.transform().position()));
    sideways[sense] = glm::dot(b.transform().position() - p0, right);
  }
  EXPECT_GT(std::fabs(sideways[0] - sideways[1]), 1.0f) << "the two senses bend apart by a metre at least";
  EXPECT_LT(sideways[0] * sideways[1], 0.0f) << "to opposite sides";
  // Spin sense 1 drifts the ball to its right, sense -1 to its left.
  ASSERT_EQ(sensesSeen[0] * sensesSeen[1], -1) << "the two circles are spun in the two senses";
  for (int sense = 0; sense < 2; ++sense) {
    EXPECT_GT(sideways[sense] * static_cast<float>(sensesSeen[sense]), 0.0f)
        << "spin sense " << sensesSeen[sense] << " drifted " << sideways[sense] << " m along the ball's right";
  }
}

TEST_F(Training, TheFirstSpinDownMakesTheRotationSpeed100) {
  curveScene();
  EXPECT_EQ(thrower().rotationSpeed, 2.5f);
  const glm::vec2 start = ballScreen();
  pointer(Kind::PointerDown, start);
  frame();
  for (int i = 1; i <= 10; ++i) {
    moveTo(start + glm::vec2(static_cast<float>(i) * 4.0f, 0));
    frame();
  }
  runFor(0.7f);  // standing still for a whole spin-down
  EXPECT_EQ(thrower().rotationSpeed, 100.0f);
  pointer(Kind::PointerUp, start);
  frame();
}

TEST_F(Training, ASlowCurveThrowStillLeavesWithTheLeastForwardSpeed) {
  curveScene();
  game::ThrowBallController& c = thrower();
  game::Ball* part = thrownBall().getComponent<game::Ball>();
  ASSERT_NE(part, nullptr);
  // Set up what a circling drag leaves, then a slow upward release.
  c.minThrow = {-1, 0, 0};
  c.isCurveReady = true;
  c.angleDirection = 1;
  const glm::vec2 start = ballScreen();
  pointer(Kind::PointerDown, start);
  frame();
  glm::vec2 p = start;
  for (int i = 1; i <= 4; ++i) {
    p = start + glm::vec2(0, static_cast<float>(i) * 12.0f);  // about 1.8 m/s up: slow
    moveTo(p);
    frame();
  }
  c.isCurveReady = true;
  pointer(Kind::PointerUp, p);
  frame();
  ASSERT_EQ(lines("This is a Curve Throw"), 1);
  frame();
  auto* body = thrownBall().getComponent<engine::Rigidbody>();
  // vz >= 2.3 before the factor: the force is 2.3 * 230 N over one fixed step.
  EXPECT_NEAR(body->velocity().z, 2.3f * 230.0f * 0.02f / body->mass, 0.05f);
}

TEST_F(Training, AThrowLeavesSidewaysAtHalfTheDragsSidewaysSpeedAndForwardAtItsWholeSpeed) {
  curveScene();
  game::ThrowBallController& c = thrower();
  c.minThrow = glm::vec3(-100.0f);  // no clamp in reach: the speeds themselves
  c.maxThrow = glm::vec3(100.0f);
  const glm::vec2 start = ballScreen();
  pointer(Kind::PointerDown, start);
  frame();
  glm::vec2 p = start;
  for (int i = 1; i <= 4; ++i) {
    p = start + glm::vec2(4.0f, 12.0f) * static_cast<float>(i);  // up, a little to the side
    moveTo(p);
    frame();
  }
  ASSERT_GE(c.ballPos.size(), 2u);
  const glm::vec3 d = thrownBall().transform().position() - c.ballPos[c.ballPos.size() - 2];
  ASSERT_GT(std::fabs(d.x), 0.01f) << "the drag moved the ball sideways";
  pointer(Kind::PointerUp, p);
  frame();
  ASSERT_EQ(c.throws, 1);
  frame();  // the force's physics step
  // vx = 0.5 * d.x / dt and vz = |d| / dt, each times the same factor over the same step.
  const glm::vec3 v = thrownBall().getComponent<engine::Rigidbody>()->velocity();
  ASSERT_GT(v.z, 0.1f);
  EXPECT_NEAR(v.x / v.z, 0.5f * d.x / glm::length(d), 0.05f * std::fabs(d.x) / glm::length(d));
}

TEST_F(Training, WithoutATargetACurveThrowDriftsFromTheFirstStep) {
  loadScene("Curve", [&] {
    camera({0, 1, -3});
    auto& b = ball("Ball", {0, 1, 0});
    b.addComponent<game::Ball>();
    auto& holder = newObject("Thrower");
    holder.addComponent<game::ThrowBallController>();
  });
  frame();
  auto* part = object("Ball").getComponent<game::Ball>();
  object("Ball").getComponent<engine::Rigidbody>()->setUseGravity(false);
  part->isThrow(true);
  part->SetCurve(-0.2f);
  const float x0 = object("Ball").transform().position().x;
  world->tick(0.02f);
  EXPECT_GT(object("Ball").transform().position().x, x0) << "drifts right on the first physics step";
}

TEST_F(Training, TargetsCountAndOnlyRightOrUpSwipesKick) {
  load("Training Targets");
  auto* d = game::Drag::instance.get();
  ASSERT_NE(d, nullptr);
  auto* body = d->getComponent<engine::Rigidbody>();
  struct Case {
    const char* what;
    glm::vec2 offset;
    float seconds;
    bool kicks;
  };
  for (const Case& c : {Case{"leftward", {-200, 0}, 0.2f, false}, Case{"downward", {0, -200}, 0.2f, false},
                        Case{"release without a press", {0, 0}, 0.0f, false}}) {
    if (c.seconds > 0) {
      dragFromBall(c.offset, c.seconds);
    } else {
      pointer(Kind::PointerUp, {240, 400});
      frame();
    }
    frame();
    EXPECT_TRUE(d->returned) << c.what;
    EXPECT_LT(glm::length(body->velocity()), 0.5f) << c.what;
  }
  // A slow swipe up still gets the least upward and forward force.
  dragFromBall({0, 120}, 1.5f);
  EXPECT_FALSE(d->returned);
  EXPECT_EQ(firstLineStarting("ForceXXX "), "ForceXXX (0.00, 200.00, 320.00)");
  // A quick swipe at a target counts it.
  restart();
  load("Training Targets");
  d = game::Drag::instance.get();
  engine::GameObject* board = &object("Targets/Board 3");  // straight ahead of the ball
  board->setActive(true);
  const glm::vec2 from = screenOf("Ball");
  drag(from, from + glm::vec2(0, 300), 0.2f);  // a quick swipe straight up
  ASSERT_TRUE(runUntil([&] { return d->targetcount > 0; }, 3.0f)) << "a quick swipe at a target hits it";
  EXPECT_EQ(object("Training HUD/Counter").getComponent<engine::Text>()->text, "Count : 1");
  EXPECT_FALSE(board->activeSelf());
  EXPECT_TRUE(runUntil([&] { return d->returned; }, 4.0f)) << "the ball comes back 3 s later";
  EXPECT_EQ(linesStarting("ballpos "), 1);
}

// The force the target drag logged ("ForceXXX (x, y, z)").
glm::vec3 loggedForce(const std::string& line) {
  glm::vec3 f(0.0f);
  EXPECT_EQ(std::sscanf(line.c_str(), "ForceXXX (%f, %f, %f)", &f.x, &f.y, &f.z), 3) << line;
  return f;
}

TEST_F(Training, TheDragsForceIsTheSwipeOverTwiceItsTimeWithinItsLimits) {
  load("Training Targets");
  // 60 px right and 200 px up in 0.6 s: 60 / 1.2 s sideways, within its limits; upward and
  // forward below their least (200 and 320).
  dragFromBall({60, 200}, 0.6f);
  ASSERT_FALSE(game::Drag::instance->returned);
  const glm::vec3 f = loggedForce(firstLineStarting("ForceXXX "));
  EXPECT_NEAR(f.x, 50.0f, 1.5f);
  EXPECT_EQ(f.y, 200.0f);
  EXPECT_EQ(f.z, 320.0f);
}

TEST_F(Training, APostHitBringsTheDragBallBackThreeSecondsLater) {
  load("Training Targets");
  game::Drag* d = game::Drag::instance.get();
  auto* body = d->getComponent<engine::Rigidbody>();
  dragFromBall({0, 120}, 0.4f);
  ASSERT_FALSE(d->returned);
  frame();
  // Straight at the crossbar from just in front of it.
  const glm::vec3 bar = object("Posts/Crossbar Catch").transform().position();
  d->transform().setPosition(bar - glm::vec3(0.0f, 0.0f, 0.4f));
  body->setVelocity({0.0f, 0.0f, 6.0f});
  body->setAngularVelocity(glm::vec3(0.0f));
  runFor(0.2f);
  ASSERT_LT(body->velocity().z, 0.0f) << "the ball bounced off the bar";
  runFor(2.6f);
  EXPECT_FALSE(d->returned) << "not before 3 s";
  EXPECT_TRUE(runUntil([&] { return d->returned; }, 0.5f)) << "back about 3 s after the post";
  EXPECT_NEAR(glm::distance(d->transform().position(), d->startpos), 0.0f, 1e-4f);
}

TEST_F(Training, ADuelTapStillHandsTheTurnOverAfterFiveSeconds) {
  load("Training Duel");
  auto* s = world->findObjectOfType<game::SwipeControl>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->turn, 0);
  pointer(Kind::PointerDown, {240, 300});
  frame();
  pointer(Kind::PointerUp, {240, 300});
  frame();
  EXPECT_FALSE(s->returned);
  runFor(4.8f);
  EXPECT_EQ(s->turn, 0);
  runFor(0.4f);
  EXPECT_EQ(s->turn, 1);
  // The opponent kicks while a finger is held.
  pointer(Kind::PointerDown, {240, 300});
  frame();
  frame();
  EXPECT_EQ(s->shotsTaken, 1);
  runFor(0.3f);
  EXPECT_GT(glm::length(s->getComponent<engine::Rigidbody>()->velocity()), 3.0f);
  pointer(Kind::PointerUp, {240, 300});
  frame();
}

TEST_F(Training, ADuelSwipeDownOrShorterThanAFifthOfTheScreenKicksNothingButEndsTheTurn) {
  struct Case {
    const char* what;
    glm::vec2 from, to;
  };
  for (const Case& c : {Case{"200 px down", {240, 600}, {240, 400}}, Case{"120 px up", {240, 300}, {240, 420}}}) {
    SCOPED_TRACE(c.what);
    restart();
    load("Training Duel");
    auto* s = world->findObjectOfType<game::SwipeControl>();
    ASSERT_NE(s, nullptr);
    auto* body = s->getComponent<engine::Rigidbody>();
    drag(c.from, c.to, 0.2f);
    EXPECT_EQ(lines("ended"), 1) << "the swipe was seen";
    runFor(0.5f);
    EXPECT_LT(glm::length(body->velocity()), 0.1f) << "no kick";
    EXPECT_EQ(s->playerKicks, 1);
    EXPECT_TRUE(runUntil([&] { return s->turn == 1; }, 5.0f)) << "the opponent's turn comes all the same";
  }
}

TEST_F(Training, TheDuelBallSitsWhollyInViewAboveTheTurnPrompt) {
  load("Training Duel");
  runFor(0.5f);
  auto* s = world->findObjectOfType<game::SwipeControl>();
  ASSERT_NE(s, nullptr);
  const glm::vec3 centre = s->transform().position();
  const glm::vec2 c = screenOf(centre);
  const float radius = glm::length(screenOf(centre + glm::vec3(0.0f, 0.11f, 0.0f)) - c);
  EXPECT_GT(radius, 12.0f) << "the ball is big enough to aim a swipe at";
  // The prompt fills the bottom strip (up to 88 px): the whole ball stays above it, in the
  // lower half of the screen, the goal's posts inside the width.
  auto* prompt = object("Training HUD/Prompt").getComponent<engine::RectTransform>();
  ASSERT_NE(prompt, nullptr);
  const float promptTop = prompt->anchoredPosition.y + prompt->sizeDelta.y;
  EXPECT_GT(c.y - radius, promptTop + 20.0f);
  EXPECT_LT(c.y + radius, 400.0f);
  EXPECT_GT(c.x - radius, 0.0f);
  EXPECT_LT(c.x + radius, 480.0f);
  for (const char* post : {"Goal/Post Left", "Goal/Post Right"}) {
    const float x = screenOf(post).x;
    EXPECT_TRUE(x >= 0.0f && x <= 480.0f) << post << " at x " << x;
  }
  // The spot mark lies on the grass under the ball, not through its middle.
  EXPECT_NEAR(object("Kick Spot/Spot Mark").transform().position().y, 0.005f, 0.01f);
}

TEST(FlickSpeed, FramesCountedGiveTheIntegerSpeedStep) {
  struct Case {
    int frames;
    float speed;
  };
  // 90 / (90 - frames) in whole numbers, times 30, less 65 %, not below -33.
  for (const Case& c : {Case{5, 10.5f}, Case{45, 21.0f}, Case{89, 945.0f}, Case{90, 0.0f}, Case{91, -33.0f}, Case{100, -33.0f},
                        Case{136, -10.5f}, Case{200, 0.0f}}) {
    game::flickBall f;
    f.flickTime = c.frames;
    f.computeSpeed();
    EXPECT_NEAR(f.ballSpeed, c.speed, 1e-3f) << c.frames << " frames";
    EXPECT_EQ(f.flickTime, 5);
    EXPECT_EQ(f.flickLength, 90);
  }
}

TEST_F(Training, AFlickAfterTheCountDownShootsANewBallAtTheGoal) {
  load("Training Flick");
  pointer(Kind::PointerDown, {240, 200});
  frame();
  pointer(Kind::PointerUp, {240, 500});
  frame();
  EXPECT_GT(lines("shot disabled!"), 0);
  EXPECT_EQ(linesStarting("flick was"), 0) << "no shot during the count-down";
  runFor(3.2f);
  for (int flick = 0; flick < 2; ++flick) {
    drag({240, 150}, {250, 450}, 0.2f);
    frame();
  }
  EXPECT_EQ(linesStarting("flick was"), 2) << "every flick, a ball";
  EXPECT_GT(lines("enabled!"), 0);
  runFor(0.5f);
  int forward = 0;
  for (auto* b : world->findObjectsOfType<engine::Rigidbody>()) {
    if (b->gameObject().name() == "Flick Ball(Clone)" && b->velocity().z > 3.0f && finite(b->velocity())) ++forward;
  }
  EXPECT_EQ(forward, 2) << "both balls fly towards the goal";
}

TEST_F(Training, AFlickThatStartsOnTheBackButtonThrowsNothing) {
  load("Training Flick");
  runFor(3.2f);  // past the count-down
  const glm::vec2 back = buttonCentre("Back");
  drag(back, {240, 450}, 0.2f);  // a flick's length and speed, but from the button, down the screen
  frame();
  EXPECT_EQ(linesStarting("flick was"), 0);
  EXPECT_EQ(world->findAny("Flick Ball(Clone)"), nullptr);
  EXPECT_EQ(world->scenes().activeSceneName(), "Training Flick") << "released off the button: no Back either";
}

class SmallScene : public testing_support::SceneFixture {};

TEST_F(SmallScene, ThrowUnderThePointerPushesOnlyWithTimeBetweenPressAndRelease) {
  game::ballJava* jb = nullptr;
  loadScene("Throw", [&] {
    camera({0, 1, -5});
    newObject("Ground", {0, -0.5f, 0}).addComponent<engine::BoxCollider>().size = {50, 1, 50};
    auto& b = ball("Ball", {0, 1, 0}, 0.3f, 1.0f);
    jb = &b.addComponent<game::ballJava>();
  });
  frame();
  EXPECT_EQ(firstLineStarting("initialpos "), "initialpos (0.00, 1.00, 0.00)");
  const glm::vec2 at = screenOf("Ball");
  // Press and release in one frame: seen in two frames by the engine; with no time scale no time passes.
  world->time().setTimeScale(0.0f);
  pointer(Kind::PointerDown, at);
  frame();
  pointer(Kind::PointerUp, at + glm::vec2(0, 100));
  frame();
  world->time().setTimeScale(1.0f);
  frame();
  EXPECT_EQ(linesStarting("force "), 0);
  EXPECT_TRUE(finite(object("Ball").transform().position()));
  drag(at, at + glm::vec2(0, 150), 0.2f);
  frame();
  EXPECT_EQ(linesStarting("force "), 1);
  EXPECT_GT(object("Ball").getComponent<engine::Rigidbody>()->velocity().z, 1.0f);
}

TEST_F(SmallScene, CubeGoesToTheClickedPointAndAClickOnNothingKeepsItsWay) {
  game::cube* c = nullptr;
  loadScene("Cube", [&] {
    camera({0, 10, -10}, {45, 0, 0});
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    c = &newObject("Cube", {0, 0.5f, 0}).addComponent<game::cube>();
  });
  frame();
  const glm::vec2 spot = screenOf(glm::vec3(4, 0, 0));
  pointer(Kind::PointerDown, spot);
  frame();
  pointer(Kind::PointerUp, spot);
  frame();
  EXPECT_TRUE(c->ismove);
  // A click in the sky hits nothing: the move goes on to the same point.
  pointer(Kind::PointerDown, {240, 790});
  frame();
  pointer(Kind::PointerUp, {240, 790});
  frame();
  EXPECT_TRUE(c->ismove);
  runFor(1.0f);
  EXPECT_FALSE(c->ismove);
  EXPECT_NEAR(glm::distance(object("Cube").transform().position(), glm::vec3(4, 0, 0)), 0.0f, 0.01f);
  pointer(Kind::PointerDown, {240, 790});
  frame();
  frame();
  EXPECT_NEAR(glm::distance(object("Cube").transform().position(), glm::vec3(4, 0, 0)), 0.0f, 0.01f)
      << "a click on nothing leaves it where it is";
}

TEST_F(SmallScene, FloatingTextRisesByItsOffsetAndRemovesItself) {
  loadScene("Float", [&] { newObject("Text", {1, 1, 1}).addComponent<game::FloatingTextScipt>().DestroyTime = 0.5f; });
  frame();
  EXPECT_EQ(object("Text").transform().position(), glm::vec3(1, 3, 1));
  runFor(0.6f);
  EXPECT_EQ(world->findAny("Text"), nullptr);
}

TEST_F(Training, BackGoesFromAMiniGameToTheListAndFromTheListHome) {
  load("Training Fling");
  world->input().queue({Kind::Back, {0, 0}});
  frame();
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Training");
  tapButton("Curve Card");
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Training Curve");
  tapButton("Back");
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Training");
  world->input().queue({Kind::Back, {0, 0}});
  frame();
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Home");
  tapButton("Training Button");
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Training");
}

}  // namespace
