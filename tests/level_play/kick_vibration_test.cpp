// Vibration in play: the kick, the goal and the keeper's save each give their pulse when the
// player's vibration is on and the device has a motor; nothing is asked of a device without one,
// nor with vibration off. Real kicks in the keeper scene of tests/data/levels/kick ("Level 6":
// straight at the keeper is a save, to the left of him a goal).
#include <vector>

#include "core/PrefKeys.h"
#include "core/Vibration.h"
#include "support/RecordingHaptics.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::KickScene;
using testing_support::RecordingHaptics;
using Pulses = std::vector<RecordingHaptics::Pulse>;

constexpr float kToTheLeft = -60.0f;  // an ordinary drag ending this far left: past the keeper

class KickVibration : public KickScene {
 protected:
  // Plays one shot of Level 6 (with the double in place) and returns the pulses it gave.
  Pulses shot(float sideways, bool hasMotor, int vibrationSetting) {
    pulses_.clear();
    play("Level 6");
    testing_support::recordHaptics(*world, pulses_, hasMotor);
    if (vibrationSetting >= 0) prefs().setInt(game::keys::kVibration, vibrationSetting);
    ordinaryKick(sideways);
    simulate(4.0f);  // release, the kick's sound 1 s later, flight and outcome
    return pulses_;
  }
  static bool same(const RecordingHaptics::Pulse& p, game::Buzz b) {
    const game::BuzzShape s = game::shapeOf(b);
    return p.strength == s.strength && p.milliseconds == s.milliseconds;
  }
  Pulses pulses_;  // what the double records; outlives the World's hold on it
};

TEST_F(KickVibration, AGoalGivesTheKicksPulseThenTheGoals) {
  const Pulses pulses = shot(kToTheLeft, true, -1);  // vibration never set: on
  ASSERT_TRUE(kicker().isGoal);
  ASSERT_EQ(pulses.size(), 2u);
  EXPECT_TRUE(same(pulses[0], game::Buzz::Kick));
  EXPECT_TRUE(same(pulses[1], game::Buzz::Goal));
}

TEST_F(KickVibration, ASaveGivesTheKicksPulseThenTheSaves) {
  const Pulses pulses = shot(0.0f, true, 1);
  ASSERT_EQ(kicker().level6_counter, 1) << "the keeper saved it";
  ASSERT_EQ(pulses.size(), 2u);
  EXPECT_TRUE(same(pulses[0], game::Buzz::Kick));
  EXPECT_TRUE(same(pulses[1], game::Buzz::Save));
}

// The same goal, and no pulse at all: a device without a motor is never asked for one, and a
// player who turned vibration off feels nothing. The shot's rules do not change.
TEST_F(KickVibration, NoMotorOrVibrationOffGivesNoPulseAndTheGoalStands) {
  struct Case {
    const char* what;
    bool hasMotor;
    int setting;
  };
  for (const Case& c : {Case{"no motor", false, 1}, Case{"vibration off", true, 0}}) {
    SCOPED_TRACE(c.what);
    restart();
    const Pulses pulses = shot(kToTheLeft, c.hasMotor, c.setting);
    EXPECT_TRUE(kicker().isGoal);
    EXPECT_TRUE(pulses.empty()) << pulses.size() << " pulses";
  }
}

// Headless and in tests the World's haptics are the no-op: nothing can vibrate.
TEST_F(KickVibration, AWorldHasNoMotorUntilOneIsPutInPlace) {
  play("Level 6");
  EXPECT_FALSE(engine::hapticsOf(*world).available());
  game::vibrate(*world, game::Buzz::Goal);  // asks nothing of anything
  testing_support::recordHaptics(*world, pulses_);
  EXPECT_TRUE(engine::hapticsOf(*world).available());
  engine::setHaptics(*world, nullptr);
  EXPECT_FALSE(engine::hapticsOf(*world).available()) << "null puts the no-op back";
}

}  // namespace
