// M, the sound key, in the authored screens without a sound button: it works the home screen's
// switch (the listener, "soundImag"), shows a toast, and the home screen's button shows the
// state it finds when the player comes back.
#include <string>

#include <gtest/gtest.h>

#include "menus/SoundKey.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace {

using engine::InputEvent;

class SoundKeyScenes : public testing_support::GameScenes {
 protected:
  void pressM() {
    world->input().queue({InputEvent::Kind::Key, {}, 0, "m"});
    frame();
  }
  bool toastShown() { return object("Sound Toast").activeInHierarchy(); }
  std::string toastText() { return object("Sound Toast Text").getComponent<engine::Text>()->text; }
  std::string homeIcon() { return object("Sound Icon").getComponent<engine::Image>()->sprite; }
};

TEST_F(SoundKeyScenes, MSwitchesTheSoundInEveryScreenWithoutTheButtonAndSaysSo) {
  for (const char* scene :
       {"Level 2", "Practise", "Mode", "LevelMode1", "Shop", "Character Selection", "Quick Play", "Training", "Training Curve"}) {
    SCOPED_TRACE(scene);
    restart();
    load(scene);
    EXPECT_FALSE(toastShown());
    pressM();
    EXPECT_EQ(engine::listenerVolume(*world), 0.0f);
    EXPECT_TRUE(engine::listenerPaused(*world));
    EXPECT_EQ(world->prefs().getString("soundImag"), "Off");
    EXPECT_TRUE(toastShown());
    EXPECT_EQ(toastText(), "SOUND OFF");
    pressM();
    EXPECT_EQ(engine::listenerVolume(*world), 1.0f);
    EXPECT_FALSE(engine::listenerPaused(*world));
    EXPECT_EQ(world->prefs().getString("soundImag"), "On");
    EXPECT_EQ(toastText(), "SOUND ON");
  }
}

TEST_F(SoundKeyScenes, HomesSwitchShowsWhatMDidInALevel) {
  load("Home");
  EXPECT_EQ(homeIcon(), "sound_on");
  load("Level 2");
  pressM();
  ASSERT_EQ(world->prefs().getString("soundImag"), "Off");
  load("Home");
  EXPECT_EQ(homeIcon(), "sound_off") << "the sound is off, and the button says so";
  EXPECT_EQ(engine::listenerVolume(*world), 0.0f) << "coming home leaves the sound as it was";
  // On the home screen M is the button's, and switches once (no toast of a sound key there).
  pressM();
  EXPECT_EQ(engine::listenerVolume(*world), 1.0f);
  EXPECT_EQ(world->prefs().getString("soundImag"), "On");
  EXPECT_EQ(homeIcon(), "sound_on");
  EXPECT_EQ(world->findAny("Sound Toast"), nullptr);
  // Back in a level with sound on, and home again: the button shows its authored picture.
  load("Level 2");
  load("Home");
  EXPECT_EQ(homeIcon(), "sound_on");
}

TEST_F(SoundKeyScenes, TheToastGoesAfterItsTimeAlsoWhileTheGameStandsStill) {
  load("Level 2");
  world->time().setTimeScale(0.0f);  // as the pause window holds it
  pressM();
  ASSERT_TRUE(toastShown());
  simulate(static_cast<float>(game::SoundKey::kToastSeconds) - 0.2f);
  EXPECT_TRUE(toastShown());
  simulate(0.4f);
  EXPECT_FALSE(toastShown());
  EXPECT_EQ(engine::listenerVolume(*world), 0.0f);
}

TEST_F(SoundKeyScenes, AListenerNeitherOnNorOffIsLeftAloneAndAnAdTakesTheKey) {
  load("Level 2");
  engine::setListenerVolume(*world, 0.5f);
  pressM();
  EXPECT_EQ(engine::listenerVolume(*world), 0.5f);
  EXPECT_FALSE(world->prefs().hasKey("soundImag"));
  EXPECT_FALSE(toastShown());
  engine::setListenerVolume(*world, 1.0f);
  int ad = 0;
  world->input().capture(reinterpret_cast<const engine::GameObject*>(&ad));  // a full-screen ad holds the input
  pressM();
  EXPECT_EQ(engine::listenerVolume(*world), 1.0f);
  EXPECT_FALSE(toastShown());
}

}  // namespace
