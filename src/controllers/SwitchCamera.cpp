// The camera switcher's three-step counter and its two views.
#include "controllers/SwitchCamera.h"

#include "core/ComponentSteps.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace game {

// Switches between two camera views by activating objects and enabling listeners. The button
// methods both go through cameraChangeCounter(), which advances the counter and passes it to
// cameraPositionChange(), where the real switching happens. Code elsewhere reaches the component
// through the static instance, which holds whichever one woke or started last.
void SwitchCamera::reflect(engine::Reflector& r) {
  engine::field(r, "MainCamera", MainCamera);
  engine::field(r, "cameraOne", cameraOne);
  engine::field(r, "cameraTwo", cameraTwo);
  engine::field(r, "MainCameraAudioLis", MainCameraAudioLis);
  engine::field(r, "cameraOneAudioLis", cameraOneAudioLis);
  engine::field(r, "cameraTwoAudioLis", cameraTwoAudioLis);
  engine::field(r, "panel", panel);
  engine::method(r, "cameraPositonM", this, &SwitchCamera::cameraPositonM);
  engine::method(r, "switchCamera", this, &SwitchCamera::switchCamera);
  engine::method(r, "cameraChangeCounter", this, &SwitchCamera::cameraChangeCounter);
  engine::method(r, "cameraPositionChange", this, &SwitchCamera::cameraPositionChange);
}

void SwitchCamera::awake() { instance = ref<SwitchCamera>(); }
void SwitchCamera::start() { instance = ref<SwitchCamera>(); }

void SwitchCamera::cameraPositonM() { cameraChangeCounter(); }
void SwitchCamera::switchCamera() { cameraChangeCounter(); }

void SwitchCamera::cameraChangeCounter() {
  ++cameraPositionCounter;
  engine::Debug::Log("special_counter ", cameraPositionCounter);
  // Here the value can be 1, 2 or 3, and only 1 has a view. A 3 passes through without effect and
  // is then wrapped to 0 below, so between presses the counter stays within 0 to 2.
  cameraPositionChange(cameraPositionCounter);
  if (cameraPositionCounter > 2) {
    cameraPositionCounter = 0;
    cameraPositionChange(0);
    engine::Debug::Log("special ", cameraPositionCounter);
  }
}

void SwitchCamera::listen(const engine::Ref<engine::AudioListener>& l, const char* field, bool on) {
  if (auto* p = need(l, field)) p->setEnabled(on);
}

void SwitchCamera::restoreChosenView() {
  engine::GameObject* one = cameraOne.get();
  if (!one || !one->activeSelf()) return;
  setShown(*this, MainCamera, "MainCamera", false);
  listen(MainCameraAudioLis, "MainCameraAudioLis", false);
  listen(cameraOneAudioLis, "cameraOneAudioLis", true);
}

void SwitchCamera::cameraPositionChange(int p) {
  engine::Debug::Log("Switch");
  if (p == 0) {
    setShown(*this, panel, "panel", true);
    setShown(*this, MainCamera, "MainCamera", true);
    listen(MainCameraAudioLis, "MainCameraAudioLis", true);
    listen(cameraOneAudioLis, "cameraOneAudioLis", false);
    setShown(*this, cameraOne, "cameraOne", false);
    listen(cameraTwoAudioLis, "cameraTwoAudioLis", false);
    setShown(*this, cameraTwo, "cameraTwo", false);
    engine::Debug::Log("Compos 0 ", p);
  } else if (p == 1) {
    setShown(*this, panel, "panel", false);
    listen(cameraOneAudioLis, "cameraOneAudioLis", true);
    setShown(*this, cameraOne, "cameraOne", true);
    listen(cameraTwoAudioLis, "cameraTwoAudioLis", false);
    setShown(*this, cameraTwo, "cameraTwo", false);
    setShown(*this, MainCamera, "MainCamera", false);
    listen(MainCameraAudioLis, "MainCameraAudioLis", false);
    engine::Debug::Log("Compos 1 ", p);
  }
}

}  // namespace game
