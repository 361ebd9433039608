// The balance bar of the menu screens: the coin and cash balances, always in view (and the
// shop's MORE BALLS list's own gold, "TotalGold", where that list is open).
//
// Contract: every frame `coinText`, `cashText` and `goldText` show the balances the store holds
// now (so a purchase or a reward shows at once, whoever made it). An empty text is skipped.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class BalanceBar : public engine::Component {
  ENGINE_COMPONENT(BalanceBar)
 public:
  engine::Ref<engine::Text> coinText, cashText, goldText;

  void reflect(engine::Reflector& r) override;
  void update() override;
};

}  // namespace game
