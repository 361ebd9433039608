// The balance bar of the menu screens: the coin and cash balances, always in view.
//
// Contract: every frame `coinText` and `cashText` show the balances the store holds now (so a
// purchase or a reward shows at once, whoever made it). An empty text is skipped.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class BalanceBar : public engine::Component {
  ENGINE_COMPONENT(BalanceBar)
 public:
  engine::Ref<engine::Text> coinText, cashText;

  void reflect(engine::Reflector& r) override;
  void update() override;
};

}  // namespace game
