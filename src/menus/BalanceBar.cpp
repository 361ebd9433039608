// The balance bar: coins and cash from the wallet, gold from the store. Depends on the wallet,
// the store keys, the preference store and the UI text.
#include "menus/BalanceBar.h"

#include <string>

#include "core/PrefKeys.h"
#include "core/Wallet.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

void BalanceBar::reflect(engine::Reflector& r) {
  engine::field(r, "coinText", coinText);
  engine::field(r, "cashText", cashText);
  engine::field(r, "goldText", goldText);
}

void BalanceBar::update() {
  const Wallet wallet(prefs());
  if (auto* coins = coinText.get()) coins->setText(std::to_string(wallet.balance(Currency::Coin)));
  if (auto* cash = cashText.get()) cash->setText(std::to_string(wallet.balance(Currency::Cash)));
  if (auto* gold = goldText.get()) gold->setText(std::to_string(prefs().getInt(keys::kTotalGold)));
}

}  // namespace game
