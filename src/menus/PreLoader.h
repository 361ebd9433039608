// The start scene: fades a full-screen logo overlay and then loads "Home".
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
  bool loading_ = false;
};

}  // namespace game
