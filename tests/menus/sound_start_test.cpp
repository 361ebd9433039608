// Sound effects, the music player, the sound button, the start scene, the character and ball
// choices and the progress reset.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "menus/BGSoundScript.h"
#include "menus/Ball_select.h"
#include "menus/CharacterSelections.h"
#include "menus/LockLevel.h"
#include "menus/PreLoader.h"
#include "menus/Sound.h"
#include "menus/SoundControl.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PrefStore.h"
#include "support/SceneFixture.h"
#include "support/WorldFixture.h"

using namespace engine;
using game::BGSoundScript;
using game::Sound;

namespace {

// Builds small scenes by hand and drives one menu component at a time, reading back audio state,
// stored keys, log lines and the active scene. Several components are reached through static
// instances that are set once their scene is loaded, so the tests load the scene first and use the
// instance afterwards. Stored keys that a component reads on starting are written before the load.
class Menus : public testing_support::SceneFixture {
 protected:
  // A Sound with the game's clip table on a silent source.
  Sound& effects() {
    auto& o = newObject("Sound");
    // The source stays silent by itself, so voices() counts only what a test has started.
    o.addComponent<AudioSource>().playOnAwake = false;
    auto& s = o.addComponent<Sound>();
    // The position in the table is the effect number: 0 is "cheer", 3 is "kick", 8 is "click".
    // With eleven entries the valid numbers are 0 to 10.
    s.audioclip = {"cheer", "", "groan", "kick", "lost", "coin", "win", "coin", "click", "click", "bag"};
    return s;
  }
  // A music player object; its source plays nothing by itself.
  GameObject& music(const std::string& name) {
    auto& o = newObject(name);
    o.addComponent<AudioSource>().playOnAwake = false;
    o.addComponent<BGSoundScript>();
    return o;
  }
  // Counts over the whole world, not one source, so a second player that sounds by mistake is
  // noticed.
  int voices() { return audioOf(*world).playingCount(); }
};

TEST_F(Menus, ALaterEffectCutsTheEarlierAndUnknownNumbersPlayNothing) {
  loadScene("Level 5", [this] { effects(); });
  frame();
  Sound& s = *Sound::instance;
  AudioSource& source = *s.audiosound;
  s.PlaySound(3);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip, "kick");
  s.PlaySound(0);
  EXPECT_EQ(source.clip, "cheer");
  EXPECT_EQ(voices(), 1);  // the kick was cut off
  // 11 is one past the last entry and -1 lies before the first. Both are reported and leave the
  // cheer playing.
  for (int bad : {11, -1}) {
    s.PlaySound(bad);
    EXPECT_TRUE(log.diagnosticContains("sound effect " + std::to_string(bad) + " is not in the clip table"));
  }
  EXPECT_EQ(source.clip, "cheer");
  EXPECT_TRUE(source.isPlaying());
  // Stopping puts the clip of the given number on the source and silences whatever plays there:
  // the cheer ends although 2 is "groan".
  s.StopSound(2);
  EXPECT_EQ(source.clip, "groan");
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(voices(), 0);
}

TEST_F(Menus, TheFirstMusicPlayerSurvivesAndCopiesRemoveThemselves) {
  loadScene("Home", [this] { music("Music"); });
  frame();
  BGSoundScript* first = BGSoundScript::bginstance.get();
  ASSERT_NE(first, nullptr);
  // The reference is used again after the next scene load, which works only because the first
  // player survives it.
  AudioSource& source = *first->audio_source;
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip, "music");
  EXPECT_TRUE(source.loop);
  EXPECT_FLOAT_EQ(source.volume, 1.0f);
  EXPECT_TRUE(log.contains("SoundBg 1"));
  // Moved away from 1 before the second scene loads, so a reset of the volume by the copy would be
  // noticed.
  BGSoundScript::setVolume(0.357f);

  loadScene("Level 5", [this] { music("Music copy"); });
  simulate(0.1f);
  EXPECT_EQ(world->findAny("Music copy"), nullptr);
  EXPECT_EQ(BGSoundScript::bginstance.get(), first);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.volume, 0.357f);
  EXPECT_EQ(voices(), 1);
  EXPECT_EQ(log.count("SoundBg 1"), 1);  // the copy never started
}

TEST_F(Menus, AVolumeSetBeforeTheMusicStartsIsKept) {
  loadScene("Level 5", [this] {
    // The screen is created before the music so that its start callback sets the volume while the
    // player has not started yet.
    auto& screen = newObject("Screen").addComponent<testing_support::Probe>();
    screen.onStart = [](testing_support::Probe&) { BGSoundScript::setVolume(0.357f); };
    music("Music");
  });
  frame();
  EXPECT_FLOAT_EQ(BGSoundScript::bginstance->audio_source->volume, 0.357f);
}

TEST_F(Menus, TheSoundButtonSwitchesTheListenerAndRemembersIt) {
  auto& icon = newObject("Icon").addComponent<Image>();
  auto& button = newObject("SoundButton").addComponent<game::SoundControl>();
  button.soundImg = icon.ref<Image>();
  button.On = "circle";
  button.Off = "round";
  frame();
  // Starting stores nothing; the key first appears when the button is pressed.
  EXPECT_FALSE(world->prefs().hasKey("soundImag"));
  button.TurnSound();
  EXPECT_EQ(listenerVolume(*world), 0.0f);
  EXPECT_TRUE(listenerPaused(*world));
  EXPECT_EQ(world->prefs().getString("soundImag"), "Off");
  EXPECT_EQ(icon.sprite, "round");
  // The test clears the field by hand before the second press; what the press does is then read
  // from the listener.
  button.muted = false;
  button.TurnSound();
  EXPECT_EQ(listenerVolume(*world), 1.0f);
  EXPECT_FALSE(listenerPaused(*world));
  EXPECT_EQ(world->prefs().getString("soundImag"), "On");
  EXPECT_EQ(icon.sprite, "circle");
  // The field is true here although the listener is audible, so it does not tell whether the sound
  // is off.
  EXPECT_TRUE(button.muted);
  setListenerVolume(*world, 0.5f);  // neither on nor off: the button does nothing
  button.TurnSound();
  EXPECT_EQ(listenerVolume(*world), 0.5f);
  EXPECT_EQ(world->prefs().getString("soundImag"), "On");
}

TEST_F(Menus, TheHolderKeepsItsFirstCopyAndQuitEndsTheGame) {
  loadScene("Home", [this] {
    newObject("Holder").addComponent<game::SoundSound>();
    newObject("Holder copy").addComponent<game::SoundSound>();
    newObject("Quit").addComponent<game::ApplicationManager>();
  });
  frame();
  frame();
  EXPECT_NE(world->findAny("Holder"), nullptr);
  EXPECT_EQ(world->findAny("Holder copy"), nullptr);
  EXPECT_TRUE(world->isKeptAcrossLoads(*world->findAny("Holder")));
  EXPECT_FALSE(world->quitRequested());
  // The message is the name of the method to call; that the object is called "Quit" too plays no
  // part.
  world->findAny("Quit")->sendMessage("Quit");
  EXPECT_TRUE(world->quitRequested());
}

TEST_F(Menus, TheStartSceneLoadsHomeOnceTheLogoIsOpaqueAgain) {
  loadScene("PreLoader", [this] {
    auto& canvas = newObject("Canvas");
    canvas.addComponent<Canvas>();
    // The logo carries the only CanvasGroup in the scene, so the search by type in the loop below
    // finds it.
    world->createObject("Logo", &canvas.transform()).addComponent<CanvasGroup>();
    newObject("PreLoader").addComponent<game::PreLoader>();
  });
  std::vector<std::pair<double, float>> alpha;
  double homeAt = -1.0;
  // The limit of 5 s ends the loop if Home is never loaded; homeAt then stays at -1 and the check
  // after the loop fails.
  while (world->time().timePrecise() < 5.0 && homeAt < 0) {
    frame();
    if (world->scenes().activeSceneName() == "Home") {
      homeAt = world->time().timePrecise();
    } else {
      // Sampled only while the start scene is active, since the logo belongs to that scene.
      alpha.emplace_back(world->time().timePrecise(), world->findObjectOfType<CanvasGroup>()->alpha);
    }
  }
  EXPECT_GE(homeAt, 4.0 - 1e-6);
  EXPECT_LT(homeAt, 4.0 + 2 * kFrame);
  EXPECT_EQ(log.count("Change the Scene.."), 1);
  for (auto [t, a] : alpha) {
    // One second fading out, two seconds clear, one second fading in: at 0.25 s the alpha is 0.75,
    // at 2 s it is 0 and at 3.5 s it is 0.5.
    const double expected = t < 1.0 ? 1.0 - t : t < 3.0 ? 0.0 : t - 3.0;
    EXPECT_NEAR(a, expected, 1e-4) << "at " << t;
  }
}

TEST_F(Menus, LevelScenesShowTheStoredCharacterAndBall) {
  world->prefs().setInt("PreferedModel", 1);
  world->prefs().setInt("PreferedBall", 2);
  loadScene("Level 6", [this] {
    auto& chars = newObject("Characters");
    // The order of the children gives the stored number its meaning: 1 is the second child,
    // "Belto".
    for (const char* n : {"Rusko", "Belto"}) world->createObject(n, &chars.transform());
    chars.addComponent<game::CharacterSelections>();
    auto& balls = newObject("Balls");
    for (int i = 0; i < 4; ++i) world->createObject("Ball" + std::to_string(i), &balls.transform());
    balls.addComponent<game::Ball_select>();
  });
  // Collects the names of the active children, so comparing the whole list also catches a second
  // model left showing.
  auto shownChildren = [](const char* parent, World& w) {
    std::vector<std::string> out;
    for (Transform* c : w.findAny(parent)->transform().children()) {
      if (c->gameObject().activeSelf()) out.push_back(c->gameObject().name());
    }
    return out;
  };
  EXPECT_EQ(shownChildren("Characters", *world), (std::vector<std::string>{"Belto"}));
  EXPECT_EQ(game::CharacterSelections::character->selectionIndex, 1);
  EXPECT_EQ(shownChildren("Balls", *world), (std::vector<std::string>{"Ball2"}));
  EXPECT_EQ(game::Ball_select::instance->selectionIndex, 2);
}

TEST_F(Menus, ChoosingACharacterSavesTheFirstChoiceAndReturnsHome) {
  loadScene("Character Selection", [this] {
    // Select plays its click through Sound::instance, so the scene needs an effects object.
    effects();
    auto& chars = newObject("Characters");
    for (const char* n : {"Rusko", "Belto"}) world->createObject(n, &chars.transform());
    chars.addComponent<game::CharacterSelections>();
  });
  frame();
  auto& sel = *game::CharacterSelections::character;
  EXPECT_EQ(sel.models.size(), 2u);
  // Both characters are on show in the selection scene, while a level shows only the stored one.
  EXPECT_TRUE(sel.models[0]->activeSelf() && sel.models[1]->activeSelf());
  // Time is stopped beforehand to show that a valid choice sets it running again.
  world->time().setTimeScale(0.0f);
  sel.Select(5);  // no such character
  EXPECT_FALSE(world->prefs().hasKey("PreferedModel"));
  sel.Select(1);
  EXPECT_EQ(Sound::instance->audiosound->clip, "click");
  EXPECT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_EQ(world->prefs().getInt("PreferedModel"), 1);
  EXPECT_TRUE(log.contains("cnfrm1"));
  EXPECT_TRUE(log.contains("index 1"));
  runFor(0.2f);
  // The first click is cut off so that a playing source afterwards can only come from the second
  // tap.
  Sound::instance->audiosound->stop();
  sel.Select(0);  // a second tap: effect and choice, but nothing stored
  EXPECT_TRUE(Sound::instance->audiosound->isPlaying());
  EXPECT_EQ(sel.selectionIndex, 0);
  EXPECT_EQ(world->prefs().getInt("PreferedModel"), 1);
  // 0.2 + 0.25 = 0.45 s after the first choice the scene is still open, and at 0.55 s it is Home.
  // The second tap came at 0.2 s and did not put the return off.
  runFor(0.25f);
  EXPECT_EQ(world->scenes().activeSceneName(), "Character Selection");
  runFor(0.1f);
  EXPECT_EQ(world->scenes().activeSceneName(), "Home");
}

TEST_F(Menus, TheProgressResetLeavesOnlyTheLockFlags) {
  // The coins and the sound setting must vanish, and the opened level 3 must fall back to 0.
  world->prefs().setInt("coin", 900);
  world->prefs().setInt("level1:3", 1);
  world->prefs().setString("soundImag", "Off");
  loadScene("Reset", [this] { newObject("Reset").addComponent<game::LockLevel>(); });
  frame();
  std::vector<std::pair<std::string, std::string>> expected;
  // Seven flags, "level1:2" to "level1:8", with their values as text. The whole list is compared,
  // so a leftover key fails the test.
  for (int l = 2; l <= 8; ++l) expected.emplace_back("level1:" + std::to_string(l), "0");
  EXPECT_EQ(world->prefs().entries(), expected);
}

}  // namespace
