// The player's money: the coin and cash balances, kept in the preference store under "coin"
// and "cash". Every change is one store write, durable before the call returns (see PrefStore).
//
// Contract:
//  - A balance never goes below zero through the wallet and never passes the largest int: an
//    add that would pass it leaves the balance at the largest int.
//  - A negative amount is refused (nothing changes, false). An amount of 0 is accepted and
//    changes nothing.
//  - balance() reads the store: 0 for a key never written, and 0 for a negative value (which
//    the game never writes; a damaged save), so the first change writes a sound balance.
//  - A wallet holds no balance of its own: it is a view of the store, cheap to make where it is
//    needed, and two wallets over one store see each other's changes at once.
//  - A change the player sees as one (an exchange, a purchase, a win) opens an
//    engine::PrefStore::Batch around its wallet calls and its other writes: they are saved in
//    one commit, so a killed game keeps all of them or none. exchange() does so itself.
#pragma once

#include <string_view>

namespace engine {
class PrefStore;
}

namespace game {

enum class Currency { Coin, Cash };

// The coins a won level adds, and those a lost level takes when the balance holds them.
inline constexpr int kWinCoins = 400;
inline constexpr int kLossCoins = 400;
// The coins the home screen's reward video adds.
inline constexpr int kVideoCoins = 500;

// The store key of a currency's balance.
std::string_view balanceKey(Currency currency);

class Wallet {
 public:
  explicit Wallet(engine::PrefStore& store) : store_(store) {}

  int balance(Currency currency) const;
  // Adds `amount` (>= 0) to the balance. false when the amount is negative.
  bool add(Currency currency, int amount);
  // Takes `amount` (>= 0) from the balance when the balance holds it. false, with nothing
  // changed, when the amount is negative or more than the balance.
  bool trySpend(Currency currency, int amount);
  // Takes `price` of one currency and adds `amount` of another, in one commit. false, with
  // nothing changed, when an amount is negative or the balance does not hold the price.
  bool exchange(Currency pay, int price, Currency get, int amount);

 private:
  engine::PrefStore& store_;
};

}  // namespace game
