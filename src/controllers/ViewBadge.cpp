// The badge that names the view (see ViewBadge.h). Depends on the camera switcher, the
// engine's cameras and the UI text.
#include "controllers/ViewBadge.h"

#include "controllers/SwitchCamera.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiComponents.h"

namespace game {

void ViewBadge::reflect(engine::Reflector& r) {
  engine::field(r, "label", label);
  engine::field(r, "mainCameraText", mainCameraText);
  engine::field(r, "cameraOneText", cameraOneText);
  engine::field(r, "otherText", otherText);
}

void ViewBadge::update() {
  if (!world().framesDrawn()) return;  // the label is only ever seen
  auto* text = need(label, "label");
  auto* switcher = need(SwitchCamera::instance, "SwitchCamera.instance");
  if (!text || !switcher) return;
  const engine::Camera* shown = world().mainCamera();
  const engine::GameObject* showing = shown ? &shown->gameObject() : nullptr;
  const std::string& name = showing && showing == switcher->MainCamera.get()  ? mainCameraText
                            : showing && showing == switcher->cameraOne.get() ? cameraOneText
                                                                              : otherText;
  if (text->text != name) text->setText(name);
}

}  // namespace game
