// The start scene: fades a full-screen logo overlay and then loads "Home".
//
// Contract: start() takes the scene's first CanvasGroup as `fadeGroup`. With t the game time
// since launch (seconds): opacity 1 - t while t < minimumLogoTime (3 s); after that opacity
// t - minimumLogoTime, and once it reaches 1 (about 4 s) "Home" is loaded, once.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class PreLoader : public engine::Component {
  ENGINE_COMPONENT(PreLoader)
 public:
  engine::Ref<engine::CanvasGroup> fadeGroup;
  float loadTime = 0.0f;
  float minimumLogoTime = 3.0f;

  void start() override;
  void update() override;

 private:
  void setOpacity(float opacity);
  bool loading_ = false;
};

}  // namespace game
