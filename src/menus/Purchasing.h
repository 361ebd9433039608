// One ball entry of the shop's ball list: its price, the number of its ownership key and the
// three marker objects that Equipped shows and hides. No behaviour of its own.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class Purchasing : public engine::Component {
  ENGINE_COMPONENT(Purchasing)
 public:
  engine::Ref<engine::GameObject> purchase_object;   // the buy control: shown while not owned
  engine::Ref<engine::GameObject> purchased_object;  // the owned marker: shown while owned
  engine::Ref<engine::GameObject> Equipped_object;   // the equipped marker
  int cashAmount = 0;                                // the price in cash
  int PurchasingIndex = 0;                           // owned when "BallPurchase_" + this reads 1

  void reflect(engine::Reflector& r) override;
  // Whether the store records this ball as owned.
  bool owned() const;
};

}  // namespace game
