// Back to the home screen by key or button.
#include "menus/BackToHome.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace game {

void BackToHome::reflect(engine::Reflector& r) { engine::method(r, "GoHome", this, &BackToHome::GoHome); }

void BackToHome::update() {
  if (input().backPressed()) GoHome();
}

void BackToHome::GoHome() { scenes().loadScene("Home"); }

}  // namespace game
