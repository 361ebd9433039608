// The magic-ball meter kept by the kick controller in the magic-ball levels: it drains slowly
// between scores, fills while a scoring shot is shown, and when full arms the magic ball and
// shows its effect a second later.
#include <ostream>
#include <string>

#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::KickScene;

TEST_F(KickScene, TheMeterDrainsByAHundredthASecondAndNotWhileArmed) {
  load("Practise");
  kicker().FillAmount = 0.5f;
  simulate(3.0f);  // before "Go" the meter does not run
  EXPECT_EQ(kicker().FillAmount, 0.5f);
  simulate(2.0f);  // play has started
  simulate(10.0f);
  EXPECT_NEAR(kicker().FillAmount, 0.5f - 0.01f * 10.5f, 0.01f);
  EXPECT_NEAR(world->find("Canvas/Meter")->getComponent<engine::Image>()->fillAmount, kicker().FillAmount, 1e-4f);

  kicker().isamount_1 = true;
  const float armed = kicker().FillAmount;
  simulate(5.0f);
  EXPECT_EQ(kicker().FillAmount, armed);
}

TEST_F(KickScene, AScoringShotFillsAFullishMeterArmsTheBallAndShowsTheEffectASecondLater) {
  play("Practise");
  EXPECT_TRUE(world->find("Stage/MagicEffect") == nullptr);  // hidden when the scene starts
  kicker().FillAmount = 0.95f;
  drag(ballOnScreen(), screenOf("Target"), 0.3f);
  for (int i = 0; i < 300 && !kicker().iscontent; ++i) frame();
  ASSERT_EQ(kicker().targetcount, 1);

  // It fills at 0.12 a second from where it stood at the score (it drained a little during
  // the kick), arms the ball when full, and the effect shows 1 s after that.
  const float atScore = kicker().FillAmount;
  const double scoredAt = world->time().timePrecise();
  double armedAt = -1, shownAt = -1;
  for (int i = 0; i < 180 && shownAt < 0; ++i) {
    frame();
    if (armedAt < 0 && kicker().isamount_1) armedAt = world->time().timePrecise();
    if (shownAt < 0 && world->find("Stage/MagicEffect")) shownAt = world->time().timePrecise();
  }
  ASSERT_GT(armedAt, 0);
  EXPECT_NEAR(armedAt - scoredAt, (1.0f - atScore) / 0.12f, 2 * kFrame);
  EXPECT_EQ(kicker().FillAmount, 1.0f);
  EXPECT_GE(lines("magicball True"), 1);
  EXPECT_NEAR(shownAt - armedAt, 1.0, 2 * kFrame);
}

}  // namespace
