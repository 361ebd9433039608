// The magic-ball effect follower: each physics step the effect object eases towards the
// selected ball (plus an offset). Depends on the engine core and Ball_select (the chosen ball).
#include "level_play/magicball.h"

#include <algorithm>

#include <glm/common.hpp>

#include "menus/Ball_select.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace game {

void magicball::reflect(engine::Reflector& r) {
  engine::field(r, "target", target);
  engine::field(r, "offset", offset);
  engine::field(r, "smoothing", smoothing);
}

void magicball::fixedUpdate() {
  const int chosen = Ball_select::instance->selectionIndex;
  const int k = chosen > 2 ? 0 : chosen;
  if (k >= 0) {
    if (k < static_cast<int>(target.size()) && target[static_cast<size_t>(k)]) {
      targetpos = target[static_cast<size_t>(k)]->position() + offset;
    } else {
      warnMissing("target[" + std::to_string(k) + "]");
    }
  }
  const float t = std::clamp(smoothing * time().deltaTime(), 0.0f, 1.0f);
  transform().setPosition(glm::mix(transform().position(), targetpos, t));
}

}  // namespace game
