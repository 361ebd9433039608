// The settings screen as the player uses it: the sliders set and keep the volumes (heard at once
// on the music's and the effects' channels), the switches flip and keep their settings, the
// language list stores a code or goes back to the device's, BACK and the back key return Home
// (the back key closing the language list first), and Home's SETTINGS opens it. The authored
// scenes of scenes/.
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "core/Settings.h"
#include "platform/audio/AudioSource.h"
#include "platform/lang/Language.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiPreferences.h"
#include "platform/ui/UiSystem.h"
#include "support/RecordingHaptics.h"
#include "support/SceneFixture.h"

namespace {

namespace keys = game::keys;
using Kind = engine::InputEvent::Kind;
using engine::audio::Bus;

constexpr const char* kMusicSlider = "Settings UI/Settings Card/Music Row/Music Slider";
constexpr const char* kEffectsSlider = "Settings UI/Settings Card/Effects Row/Effects Slider";
constexpr const char* kLanguageWindow = "Settings UI/Language Window";

class SettingsScreen : public testing_support::GameScenes {
 protected:
  void open() {
    load("Settings");
    simulate(0.3f);
  }
  engine::Slider& slider(const char* path) { return *object(path).getComponent<engine::Slider>(); }
  // The screen point of a share (0..1) along a slider's track.
  glm::vec2 along(const char* path, float share) {
    const glm::vec4 r = *object(path).getComponent<engine::RectTransform>()->screenRect();
    return {r.x + r.z * share, r.y + r.w * 0.5f};
  }
  std::string label(const std::string& path) { return object(path).getComponent<engine::Text>()->text; }
  std::string languageState() { return object(kLanguageWindow).getComponent<engine::Animator>()->currentState(); }
  float bus(Bus b) { return engine::audioOf(*world).busVolume(b); }
};

TEST_F(SettingsScreen, DraggingASliderIsHeardAtOnceAndKeptOnTheRelease) {
  open();
  const int voice = engine::audioOf(*world).play("music", 1.0f, true, Bus::Music);
  ASSERT_GT(voice, 0);
  drag(along(kMusicSlider, 1.0f), along(kMusicSlider, 0.3f), 0.4f);
  EXPECT_NEAR(slider(kMusicSlider).value, 0.3f, 0.01f);
  EXPECT_EQ(prefs().getInt(keys::kMusicVolume, -1), 30);
  EXPECT_NEAR(bus(Bus::Music), 0.3f, 0.01f);
  EXPECT_NEAR(engine::audioOf(*world).channelGain(voice), 0.3f, 0.01f) << "the playing music's channel";
  EXPECT_EQ(label("Settings UI/Settings Card/Music Row/Music Value"), "30%");
  EXPECT_FLOAT_EQ(bus(Bus::Effects), 1.0f) << "the effects keep theirs";

  // Part way through a drag the level is heard but nothing is kept yet.
  pointer(Kind::PointerDown, along(kEffectsSlider, 0.8f));
  frame();
  moveTo(along(kEffectsSlider, 0.6f));
  frame();
  EXPECT_NEAR(bus(Bus::Effects), 0.6f, 0.01f);
  EXPECT_FALSE(prefs().hasKey(keys::kEffectsVolume));
  pointer(Kind::PointerUp, along(kEffectsSlider, 0.6f));
  frame();
  EXPECT_EQ(prefs().getInt(keys::kEffectsVolume, -1), 60);

  // The focused slider steps with the arrow keys, each step kept.
  world->input().queue({Kind::Key, {}, 0, "left"});
  frame();
  EXPECT_EQ(prefs().getInt(keys::kEffectsVolume, -1), 50);
  EXPECT_EQ(prefs().getInt(keys::kMusicVolume, -1), 30) << "the other slider has no focus";
}

TEST_F(SettingsScreen, TheSwitchesFlipAndKeepTheirSettings) {
  open();
  struct Case {
    const char* button;
    const char* label;
    std::string_view key;
    int before, after;
  };
  const std::vector<Case> cases = {
      {"Vibration Switch", "Settings UI/Settings Card/Vibration Row/Vibration Switch/Vibration Switch Label", keys::kVibration, 1,
       0},
      {"Motion Switch", "Settings UI/Settings Card/Motion Row/Motion Switch/Motion Switch Label", keys::kReduceMotion, 0, 1},
      {"Text Switch", "Settings UI/Settings Card/Text Row/Text Switch/Text Switch Label", keys::kLargeText, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(label(c.label), c.before ? "ON" : "OFF");
    tapButton(c.button);
    EXPECT_EQ(prefs().getInt(c.key, -1), c.after);
    EXPECT_EQ(label(c.label), c.after ? "ON" : "OFF");
  }
  EXPECT_TRUE(engine::uiPreferences(*world).reduceMotion) << "applied at once";
  EXPECT_FLOAT_EQ(engine::uiPreferences(*world).textScale, game::kLargeTextScale);
  tapButton("Text Switch");
  EXPECT_EQ(prefs().getInt(keys::kLargeText, -1), 0);
  EXPECT_FLOAT_EQ(engine::uiPreferences(*world).textScale, 1.0f);
}

TEST_F(SettingsScreen, TurningVibrationOnGivesAPulseOnlyWhereThereIsAMotor) {
  std::vector<testing_support::RecordingHaptics::Pulse> pulses;
  for (bool motor : {false, true}) {
    SCOPED_TRACE(motor ? "a motor" : "no motor");
    restart();
    pulses.clear();
    testing_support::recordHaptics(*world, pulses, motor);
    open();
    EXPECT_EQ(label("Settings UI/Settings Card/Vibration Row/Vibration Note"),
              motor ? "On kicks, goals and saves" : "This device cannot vibrate");
    tapButton("Vibration Switch");  // off
    tapButton("Vibration Switch");  // on again
    EXPECT_EQ(pulses.size(), motor ? 1u : 0u);
  }
}

TEST_F(SettingsScreen, TheLanguageListStoresTheChoiceOrGoesBackToTheDevices) {
  open();
  EXPECT_EQ(label("Settings UI/Settings Card/Language Row/Language Button/Language Button Label"), "Device language");
  tapButton("Language Button");
  simulate(0.4f);
  EXPECT_EQ(languageState(), "Open");
  engine::setSystemLocales({"de_DE"});
  tapButton("Language fr");
  EXPECT_EQ(prefs().getString(keys::kLanguage), "fr");
  EXPECT_EQ(engine::currentLanguage(), "fr") << "the screens speak the choice at once";
  EXPECT_EQ(label("Settings UI/Settings Card/Language Row/Language Button/Language Button Label"), "Français");
  simulate(0.4f);
  EXPECT_EQ(languageState(), "Closed");
  // The chosen row is gold with a dark name, the others blue with a white one.
  const auto look = [&](const std::string& row) {
    return std::pair(object(row).getComponent<engine::Image>()->color,
                     object(row + " Label").getComponent<engine::Text>()->color);
  };
  EXPECT_EQ(look("Language fr").first, glm::vec4(1.0f, 0xC8 / 255.0f, 0x3D / 255.0f, 1.0f));
  EXPECT_EQ(look("Language fr").second, glm::vec4(0x0E / 255.0f, 0x22 / 255.0f, 0x38 / 255.0f, 1.0f));
  EXPECT_EQ(look("Language system").second, glm::vec4(1.0f));
  EXPECT_EQ(look("Language system").first, look("Language de").first);

  tapButton("Language Button");
  simulate(0.4f);
  tapButton("Language system");
  EXPECT_FALSE(prefs().hasKey(keys::kLanguage)) << "following the device again leaves no key";
  EXPECT_EQ(engine::currentLanguage(), "de") << "the device's language again";
  engine::setSystemLocales({});
  engine::setLanguage("");
  EXPECT_EQ(label("Settings UI/Settings Card/Language Row/Language Button/Language Button Label"), "Device language");
}

TEST_F(SettingsScreen, TheBackKeyClosesTheLanguageListFirstThenGoesHome) {
  open();
  tapButton("Language Button");
  simulate(0.4f);
  world->input().queue({Kind::Back, {}});
  frame();
  simulate(0.4f);
  EXPECT_EQ(languageState(), "Closed");
  EXPECT_EQ(world->scenes().activeSceneName(), "Settings");
  world->input().queue({Kind::Back, {}});
  frame();
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Home");
}

TEST_F(SettingsScreen, HomesSettingsOpensItAndBackReturns) {
  load("Home");
  simulate(0.3f);
  tapButton("Settings Button");
  frame();
  ASSERT_EQ(world->scenes().activeSceneName(), "Settings");
  simulate(0.3f);
  tapButton("Back");
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Home");
}

// What was chosen is on the screen when it opens again (a new visit reads the store).
TEST_F(SettingsScreen, AVisitShowsWhatWasChosenBefore) {
  game::Settings s(prefs());
  s.setMusicVolume(20);
  s.setEffectsVolume(90);
  s.setReduceMotion(true);
  s.setLanguage("ru");
  open();
  EXPECT_NEAR(slider(kMusicSlider).value, 0.2f, 1e-5f);
  EXPECT_NEAR(slider(kEffectsSlider).value, 0.9f, 1e-5f);
  EXPECT_EQ(label("Settings UI/Settings Card/Music Row/Music Value"), "20%");
  EXPECT_EQ(label("Settings UI/Settings Card/Motion Row/Motion Switch/Motion Switch Label"), "ON");
  EXPECT_EQ(label("Settings UI/Settings Card/Language Row/Language Button/Language Button Label"), "Русский");
  EXPECT_TRUE(log.diagnostics().empty()) << log.diagnostics().front();
}

}  // namespace
