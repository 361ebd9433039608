// The self-removing floating text (see FloatingTextScipt.h).
#include "controllers/FloatingTextScipt.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game {

// Schedules the object's removal DestroyTime after the start and shifts its local position once by
// offset, so values set through reflect must be in place before start runs.
void FloatingTextScipt::reflect(engine::Reflector& r) {
  engine::field(r, "DestroyTime", DestroyTime);
  engine::field(r, "offset", offset);
}

void FloatingTextScipt::start() {
  world().destroy(gameObject(), DestroyTime);
  transform().setLocalPosition(transform().localPosition() + offset);
}

}  // namespace game
