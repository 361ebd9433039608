// The back key in a level: it pauses, a second press resumes, and over an end window it does
// nothing (the window's own buttons decide where to go).
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "support/SceneFixture.h"

namespace {

class BackKeyInLevels : public testing_support::GameScenes {
 protected:
  void pressBack() {
    world->input().queue({engine::InputEvent::Kind::Back, {}});
    frame();
  }
  engine::Animator& window(const char* name) { return *object(name).getComponent<engine::Animator>(); }
};

TEST_F(BackKeyInLevels, PausesResumesAndLeavesEndWindowsAlone) {
  for (const char* scene : {"Practise", "Level 6", "Level 2"}) {
    SCOPED_TRACE(scene);
    restart();
    play(scene);
    pressBack();
    EXPECT_EQ(world->time().timeScale(), 0.0f);
    ASSERT_TRUE(runUntil([&] { return window("Pause Window").isInState("Open"); }, 1.0f));
    pressBack();
    EXPECT_EQ(world->time().timeScale(), 1.0f);
    EXPECT_TRUE(runUntil([&] { return window("Pause Window").isInState("Closed"); }, 1.0f));
    EXPECT_EQ(world->scenes().activeSceneName(), scene);
  }

  restart();
  play("Practise");
  kicker().targetcount = 19;
  ASSERT_TRUE(runUntil([&] { return window("Win Window").isInState("Open"); }, 3.0f));
  pressBack();
  simulate(0.5f);
  EXPECT_EQ(world->scenes().activeSceneName(), "Practise");
  EXPECT_TRUE(window("Win Window").isInState("Open"));
  EXPECT_FALSE(window("Pause Window").isInState("Open"));
}

}  // namespace
