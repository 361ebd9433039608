// The camera button of the level scenes: CamSelect hands the three cameras to the switcher,
// whose three-step counter changes nothing on the first press, shows the main camera on the
// second and camera one on the third; exactly one audio listener is on after every press, and
// the button's badge names the view that shows the level.
#include <string>

#include <gtest/gtest.h>

#include "controllers/SwitchCamera.h"
#include "platform/audio/AudioListener.h"
#include "platform/camera/Camera.h"
#include "platform/ui/UiComponents.h"
#include "support/SceneFixture.h"

namespace {

class CameraButton : public testing_support::GameScenes {
 protected:
  bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
  bool hears(const std::string& path) { return object(path).getComponent<engine::AudioListener>()->isActiveAndEnabled(); }
  void press() { tapButton("Camera Button"); }
  std::string badge() { return object("View Badge Label").getComponent<engine::Text>()->text; }
};

TEST_F(CameraButton, CyclesInStepsOfThreeWithOneListenerOn) {
  load("Level 6");
  auto& sw = *game::SwitchCamera::instance;
  ASSERT_TRUE(sw.MainCamera && sw.cameraOne && sw.cameraTwo);
  EXPECT_EQ(sw.cameraOne->name(), "Camera One");
  EXPECT_EQ(lines("cameselect4"), 1);
  struct Step {
    bool mainShown, oneShown, panelShown;
    const char* badge;
  };
  const Step steps[] = {
      {true, false, true, "VIEW 1"},   // 1st: the counter goes 1 -> 2, nothing changes
      {true, false, true, "VIEW 1"},   // 2nd: 3, then 0: the main camera
      {false, true, false, "VIEW 2"},  // 3rd: 1: camera one, the panel (the icon's glass) hidden
      {false, true, false, "VIEW 2"},  // 4th: 2
      {true, false, true, "VIEW 1"},   // 5th: the main camera again
      {false, true, false, "VIEW 2"},  // 6th: camera one again
  };
  EXPECT_EQ(badge(), "VIEW 1");
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("press " + std::to_string(i + 1));
    press();
    const Step& s = steps[i];
    EXPECT_EQ(shown("Cameras/Main Camera"), s.mainShown);
    EXPECT_EQ(shown("Cameras/Camera One"), s.oneShown);
    EXPECT_FALSE(shown("Cameras/Camera Two"));
    EXPECT_EQ(shown("Camera Icon Glass"), s.panelShown);
    EXPECT_TRUE(shown("View Badge")) << "the badge is on show in every view";
    EXPECT_EQ(badge(), s.badge);
    EXPECT_EQ(engine::enabledAudioListeners(*world), 1);
    EXPECT_EQ(hears(s.oneShown ? "Cameras/Camera One" : "Cameras/Main Camera"), true);
    EXPECT_EQ(world->mainCamera()->gameObject().name(), s.oneShown ? "Camera One" : "Main Camera");
  }
  EXPECT_EQ(lines("Compos 1 1"), 2);
}

TEST_F(CameraButton, TheBadgeNamesTheKeepersViewOnTheOpponentsTurn) {
  load("Level 15");  // the level begins with the opponent's turn, seen by the keeper camera
  frame();
  ASSERT_EQ(world->mainCamera()->gameObject().name(), "Keeper Camera");
  EXPECT_EQ(badge(), "KEEPER");
}

TEST_F(CameraButton, EveryLevelHasTheButtonAndItsThreeCameras) {
  for (const std::string scene : {"Practise", "Level 2", "Level 14", "Level 21", "Level 30"}) {
    SCOPED_TRACE(scene);
    restart();
    load(scene);
    auto* sw = game::SwitchCamera::instance.get();
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(sw->MainCameraAudioLis && sw->cameraOneAudioLis && sw->cameraTwoAudioLis);
    EXPECT_EQ(engine::enabledAudioListeners(*world), 1);
    EXPECT_TRUE(log.diagnostics().empty()) << log.diagnostics().front();
  }
}

}  // namespace
