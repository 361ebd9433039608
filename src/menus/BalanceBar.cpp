// The balance bar: coins and cash from the wallet. Depends on the wallet and the UI text.
#include "menus/BalanceBar.h"

#include <string>

#include "core/Wallet.h"
#include "platform/ui/UiComponents.h"

namespace game {

void BalanceBar::reflect(engine::Reflector& r) {
  engine::field(r, "coinText", coinText);
  engine::field(r, "cashText", cashText);
}

void BalanceBar::update() {
  const Wallet wallet(prefs());
  if (auto* coins = coinText.get()) coins->setText(std::to_string(wallet.balance(Currency::Coin)));
  if (auto* cash = cashText.get()) cash->setText(std::to_string(wallet.balance(Currency::Cash)));
}

}  // namespace game
