// The start scene: the logo overlay (the scene's canvas group) clears during the first second,
// stays clear until the minimum logo time, turns opaque again over the next second and then
// "Home" is loaded. Depends on the engine core (game time, scene loading), the UI canvas group
// and the debug log.
#include "menus/PreLoader.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiComponents.h"

namespace game {

void PreLoader::start() {
  if (auto* group = world().findObjectOfType<engine::CanvasGroup>()) {
    fadeGroup = group->ref<engine::CanvasGroup>();
  } else {
    engine::warn("PreLoader: the start scene has no CanvasGroup; the logo does not fade");
  }
  setOpacity(1.0f);
  const float t = time().time();
  loadTime = t < minimumLogoTime ? minimumLogoTime : t;
}

void PreLoader::update() {
  const float t = time().time();
  if (t < minimumLogoTime) {
    setOpacity(1.0f - t);
  } else if (t > minimumLogoTime && loadTime != 0.0f) {
    const float opacity = t - minimumLogoTime;
    setOpacity(opacity);
    if (opacity >= 1.0f && !loading_) {
      loading_ = true;
      scenes().loadScene("Home");
      engine::Debug::Log("Change the Scene..");
    }
  }
}

void PreLoader::setOpacity(float opacity) {
  if (auto* group = fadeGroup.get()) group->alpha = std::clamp(opacity, 0.0f, 1.0f);
}

}  // namespace game
