// The one-shot ball spawner: makes one ball at a marker when the scene starts.
// Depends on the engine core.
#pragma once

#include "platform/core/Component.h"

namespace game {

class InstantcaFootball : public engine::Component {
  ENGINE_COMPONENT(InstantcaFootball)
 public:
  engine::Ref<engine::GameObject> football;
  engine::Ref<engine::GameObject> pos;

  void reflect(engine::Reflector& r) override;
  void start() override;
};

}  // namespace game
