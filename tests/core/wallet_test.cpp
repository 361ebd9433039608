// The coin and cash balances: adding, spending, and the limits a balance never passes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "core/Wallet.h"
#include "platform/store/PrefStore.h"

namespace {

using game::Currency;
using game::Wallet;

// One balance change. The last field is checked both through the wallet and in the store, and
// equals the start when the change is refused.
struct Case {
  const char* what;
  int start;
  int amount;
  bool accepted;
  int after;
};

// Spending is all or nothing: 401 from 400 takes nothing. Negative amounts are refused, or
// spending -1 would add a coin.
TEST(Wallet, SpendingTakesOnlyWhatTheBalanceHolds) {
  const Case cases[] = {
      {"exactly the balance", 400, 400, true, 0},
      {"one more than the balance", 400, 401, false, 400},
      {"less than the balance", 1000, 400, true, 600},
      {"nothing", 7, 0, true, 7},
      {"from an empty balance", 0, 1, false, 0},
      {"a negative amount", 400, -1, false, 400},
      {"the most negative amount", 400, INT_MIN, false, 400},
      {"all of the largest balance", INT_MAX, INT_MAX, true, 0},
  };
  // A fresh store for each case, so no balance carries over to the next.
  for (const Case& c : cases) {
    auto store = engine::PrefStore::inMemory();
    // The start goes straight into the store, so add() plays no part in this test.
    store->setInt("coin", c.start);
    Wallet wallet(*store);
    EXPECT_EQ(wallet.trySpend(Currency::Coin, c.amount), c.accepted) << c.what;
    EXPECT_EQ(wallet.balance(Currency::Coin), c.after) << c.what;
    // Reading the store directly would expose a wallet that changed only a number of its own.
    EXPECT_EQ(store->getInt("coin"), c.after) << c.what;
  }
}

// A sum past the limit is cut, not refused: INT_MAX - 399 plus 400 would be one too many, so the
// balance stops at INT_MAX and the call still returns true.
TEST(Wallet, AddingStopsAtTheLargestIntAndRefusesNegativeAmounts) {
  const Case cases[] = {
      {"to an empty balance", 0, 400, true, 400},
      {"to a balance", 250, 400, true, 650},
      {"up to the largest int", INT_MAX - 400, 400, true, INT_MAX},
      {"one past the largest int", INT_MAX - 399, 400, true, INT_MAX},
      {"the largest amount to the largest balance", INT_MAX, INT_MAX, true, INT_MAX},
      {"nothing", 12, 0, true, 12},
      {"a negative amount", 400, -400, false, 400},
      {"the most negative amount", 400, INT_MIN, false, 400},
  };
  for (const Case& c : cases) {
    auto store = engine::PrefStore::inMemory();
    store->setInt("cash", c.start);
    Wallet wallet(*store);
    EXPECT_EQ(wallet.add(Currency::Cash, c.amount), c.accepted) << c.what;
    EXPECT_EQ(wallet.balance(Currency::Cash), c.after) << c.what;
    EXPECT_EQ(store->getInt("cash"), c.after) << c.what;
  }
}

// Cash holds 3, so spending 4 must fail although 400 coins are there; the coins then drop to 396
// and the cash stays at 3.
TEST(Wallet, CurrenciesAreKeptApartUnderTheirSavedKeys) {
  auto store = engine::PrefStore::inMemory();
  Wallet wallet(*store);
  EXPECT_TRUE(wallet.add(Currency::Coin, 400));
  EXPECT_TRUE(wallet.add(Currency::Cash, 3));
  EXPECT_FALSE(wallet.trySpend(Currency::Cash, 4));
  EXPECT_TRUE(wallet.trySpend(Currency::Coin, 4));
  EXPECT_EQ(store->getInt("coin"), 396);
  EXPECT_EQ(store->getInt("cash"), 3);
  EXPECT_EQ(Wallet(*store).balance(Currency::Coin), 396) << "a second wallet sees the same store";
}

// The stored -50 counts as 0 for reading, spending and adding alike.
TEST(Wallet, ADamagedNegativeBalanceReadsAsEmpty) {
  auto store = engine::PrefStore::inMemory();
  store->setInt("coin", -50);
  Wallet wallet(*store);
  EXPECT_EQ(wallet.balance(Currency::Coin), 0);
  EXPECT_FALSE(wallet.trySpend(Currency::Coin, 1));
  EXPECT_TRUE(wallet.add(Currency::Coin, 30));
  // Adding starts from 0, giving 30 and not -50 + 30 = -20.
  EXPECT_EQ(store->getInt("coin"), 30);
}

TEST(Wallet, EveryChangeIsInTheFileWhenTheCallReturns) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("wallet_test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    auto store = engine::PrefStore::open(dir / "prefs.db");
    Wallet wallet(*store);
    wallet.add(Currency::Coin, 1000);
    wallet.trySpend(Currency::Coin, 400);
    // Read back from the file by a second store while the first is still open.
    EXPECT_EQ(engine::PrefStore::open(dir / "prefs.db")->getInt("coin"), 600);
  }
  // Outside the block, so the store is closed before its folder goes.
  fs::remove_all(dir);
}

}  // namespace
