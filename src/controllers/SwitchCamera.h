// The camera switcher: a button cycles the view between the main camera and a second camera
// through a three-step counter, keeping exactly one audio listener on.
//
// Contract:
//  - `instance` is published when the component wakes (so that CamSelect, which fills the
//    camera and listener fields when its scene starts, finds it) and again when it starts.
//  - cameraPositonM() and switchCamera() (the buttons) run cameraChangeCounter(): the counter,
//    1 at the start, goes up by one and cameraPositionChange(counter) runs; past 2 it becomes 0
//    and cameraPositionChange(0) runs. From the start the first press changes nothing, the
//    second shows the main camera, the third camera one, and so on in steps of three.
//  - cameraPositionChange(0): `panel` and the main camera shown, its listener alone enabled,
//    cameras one and two hidden. cameraPositionChange(1): `panel` hidden, camera one shown
//    with its listener alone enabled, camera two and the main camera hidden. Other values
//    change nothing. `cameraTwo` is only ever hidden.
//  - A field left empty skips its step, with one warning per field.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class AudioListener;
class GameObject;
}  // namespace engine

namespace game {

class SwitchCamera : public engine::Component {
  ENGINE_COMPONENT(SwitchCamera)
 public:
  static inline engine::Ref<SwitchCamera> instance;
  engine::Ref<engine::GameObject> MainCamera;
  engine::Ref<engine::GameObject> cameraOne;
  engine::Ref<engine::GameObject> cameraTwo;
  engine::Ref<engine::AudioListener> MainCameraAudioLis;
  engine::Ref<engine::AudioListener> cameraOneAudioLis;
  engine::Ref<engine::AudioListener> cameraTwoAudioLis;
  engine::Ref<engine::GameObject> panel;  // a screen panel shown with the main camera

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void start() override;

  void cameraPositonM();
  void switchCamera();
  void cameraChangeCounter();
  void cameraPositionChange(int camPosition);

  int counter() const { return cameraPositionCounter; }

  // Puts the view the player chose back after another part of the game showed the main camera
  // over it (a shoot-out hands the turn back through the main camera): when camera one is still
  // switched on, the main camera is hidden again and camera one's listener is the one enabled.
  // Logs nothing and leaves the counter as it is; does nothing while the main camera is chosen.
  void restoreChosenView();

 private:
  void listen(const engine::Ref<engine::AudioListener>& l, const char* field, bool on);
  int cameraPositionCounter = 1;
};

}  // namespace game
