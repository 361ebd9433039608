// The coin and cash balances over the preference store (see Wallet.h).
#include "core/Wallet.h"

#include <algorithm>
#include <limits>

#include "core/PrefKeys.h"
#include "platform/store/PrefStore.h"

namespace game {

std::string_view balanceKey(Currency currency) { return currency == Currency::Cash ? keys::kCash : keys::kCoin; }

// Both changes start from this clamped value, so adding 50 over a stored -30 gives 50, not 20.
int Wallet::balance(Currency currency) const { return std::max(0, store_.getInt(balanceKey(currency))); }

bool Wallet::add(Currency currency, int amount) {
  if (amount < 0) return false;
  if (amount == 0) return true;
  const int before = balance(currency);
  const int room = std::numeric_limits<int>::max() - before;  // 0 <= before <= max
  // Comparing with the room left avoids a signed overflow in before + amount: at 10 below the
  // maximum, adding 25 stores the maximum.
  store_.setInt(balanceKey(currency), amount > room ? std::numeric_limits<int>::max() : before + amount);
  return true;
}

bool Wallet::trySpend(Currency currency, int amount) {
  if (amount < 0) return false;
  const int before = balance(currency);
  if (amount > before) return false;
  // The check above keeps this difference at zero or more; spending 0 succeeds without a store
  // write.
  if (amount > 0) store_.setInt(balanceKey(currency), before - amount);
  return true;
}

bool Wallet::exchange(Currency pay, int price, Currency get, int amount) {
  if (amount < 0) return false;
  engine::PrefStore::Batch oneChange(store_);
  return trySpend(pay, price) && add(get, amount);
}

}  // namespace game
