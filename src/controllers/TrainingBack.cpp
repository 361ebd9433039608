// The training scenes' back handler (see TrainingBack.h).
#include "controllers/TrainingBack.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace game {

// Leaves the scene by the back key, Back or Open; each way checks loadPending first, so while one
// load is waiting, further presses and taps are dropped and the first request stands.
void TrainingBack::reflect(engine::Reflector& r) {
  engine::field(r, "backScene", backScene);
  engine::method(r, "Back", this, &TrainingBack::Back);
  engine::method(r, "Open", this, &TrainingBack::Open);
}

void TrainingBack::update() {
  if (input().backPressed()) Back();
}

void TrainingBack::Back() {
  if (!scenes().loadPending()) scenes().loadScene(backScene);
}

void TrainingBack::Open(std::string scene) {
  if (!scenes().loadPending()) scenes().loadScene(scene);
}

}  // namespace game
