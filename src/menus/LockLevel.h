// The progress reset: erases the store and seeds the lock flags when its scene starts.
#pragma once

#include "platform/core/Component.h"

namespace game {

class LockLevel : public engine::Component {
  ENGINE_COMPONENT(LockLevel)
 public:
  void start() override;
};

}  // namespace game
