// Coins into the MORE BALLS list's gold (see GoldExchange.h). Depends on the wallet, the store
// keys, the preference store, Sound (effects 5 and 8), the engine core, the UI button and the
// debug log.
#include "menus/GoldExchange.h"

#include <climits>

#include "core/PrefKeys.h"
#include "core/Wallet.h"
#include "menus/Sound.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

void GoldExchange::reflect(engine::Reflector& r) {
  engine::field(r, "coins", coins);
  engine::field(r, "gold", gold);
  engine::field(r, "button", button);
  engine::method(r, "Exchange", this, &GoldExchange::Exchange);
}

void GoldExchange::update() {
  if (auto* b = button.get()) b->interactable = Wallet(prefs()).balance(Currency::Coin) >= coins;
}

void GoldExchange::Exchange() {
  engine::PrefStore::Batch oneChange(prefs());  // the coins and the gold, saved together
  if (coins < 0 || gold < 0 || !Wallet(prefs()).trySpend(Currency::Coin, coins)) {
    Sound::play(Effect::Button);
    return;
  }
  const int before = prefs().getInt(keys::kTotalGold);
  const int after = before > INT_MAX - gold ? INT_MAX : before + gold;
  prefs().setInt(keys::kTotalGold, after);
  Sound::play(Effect::CoinsCredited);
  engine::Debug::Log("gold ", after);
}

}  // namespace game
