// A mode card's progress label: how many of the mode's levels have been cleared.
//
// Contract: every frame `text` shows the stored mode + "Levelclearedcount" of `mode`, at most
// `levels` (the count can pass the number of buttons; the extra are not levels).
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class ClearedCount : public engine::Component {
  ENGINE_COMPONENT(ClearedCount)
 public:
  int mode = 1;
  int levels = 15;
  engine::Ref<engine::Text> text;

  void reflect(engine::Reflector& r) override;
  void update() override;
};

}  // namespace game
