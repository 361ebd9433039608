// A shop ball entry's authored price, ownership key number and markers.
#include "menus/Purchasing.h"

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefStore.h"

namespace game {

void Purchasing::reflect(engine::Reflector& r) {
  engine::field(r, "purchase_object", purchase_object);
  engine::field(r, "purchased_object", purchased_object);
  engine::field(r, "Equipped_object", Equipped_object);
  engine::field(r, "cashAmount", cashAmount);
  engine::field(r, "PurchasingIndex", PurchasingIndex);
}

bool Purchasing::owned() const { return prefs().getInt(keys::ballPurchase(PurchasingIndex)) == 1; }

}  // namespace game
