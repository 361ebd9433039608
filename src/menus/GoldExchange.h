// Where the MORE BALLS list's gold ("TotalGold") comes from: a button that turns coins into
// gold, so that the list's BUY buttons can be used.
//
// Contract: Exchange() spends `coins` coins through the wallet and adds `gold` to "TotalGold"
// (stopping at the largest whole number) in one store commit, plays effect 5 and logs "gold " with the new balance;
// without the coins it changes nothing and plays effect 8. Every frame `button` (when set) is
// interactable exactly when the coins are there, so a player sees at once whether it can be
// pressed.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Button;
}

namespace game {

class GoldExchange : public engine::Component {
  ENGINE_COMPONENT(GoldExchange)
 public:
  int coins = 1000;
  int gold = 100;
  engine::Ref<engine::Button> button;

  void reflect(engine::Reflector& r) override;
  void update() override;
  void Exchange();
};

}  // namespace game
