// The shop screen ("Shop"): the coin and cash balances, the six coin-to-cash exchanges, the
// refusal message window and the back key. It also makes sure the first ball is owned.
//
// Contract:
//  - When the shop starts: `cashcount` = 0, `instance` is published, the first ball entry of
//    Equipped's list is stored as owned (and the markers are drawn again, so that it shows as
//    owned on the very first visit), and "cointext " with the coin text is logged.
//  - Each frame the texts show the stored "coin" and "cash"; the back key (once per press)
//    loads "Home".
//  - An exchange pays C coins for A cash when the stored "coin" holds at least C: effect 5,
//    cash + A, coin - C, "cashcount " and "coincount " logged with the new balances. Otherwise:
//    effect 8 and the refusal window opens ("isenoughcoin") with "Does not have enough coin"
//    ("... coins" for the 50000 exchange). The exchanges are
//      Coin1000 25, Coin3000 100, Coin5000 200, Coin25000 1200, Coin35000 2500, Coin50000 5000.
//    Under the message the window says what to do (`adviceText`, refusalAdvice()): how many
//    coins are missing and where coins come from.
//  - Close_enoughcash_Button(): effect 8, the refusal window closes ("closeenoughcoin").
//  - GoHome(): the screen's back button, the same as the back key.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class Shop : public engine::Component {
  ENGINE_COMPONENT(Shop)
 public:
  static inline engine::Ref<Shop> instance;
  engine::Ref<engine::Text> cointext;
  engine::Ref<engine::Text> cashText;
  engine::Ref<engine::Animator> NotEnoughcash_Window;
  engine::Ref<engine::Text> notenoughText;
  engine::Ref<engine::Text> adviceText;  // what to do, under the message

  void reflect(engine::Reflector& r) override;
  void start() override;
  void update() override;

  void Coin1000();
  void Coin3000();
  void Coin5000();
  void Coin25000();
  void Coin35000();
  void Coin50000();
  void Close_enoughcash_Button();
  void GoHome();

  // What is missing.
  enum class Short { Coins, Cash };
  // Opens the refusal window with `message` (also used by the ball purchases) and, under it,
  // refusalAdvice(what, missing).
  void refuse(std::string_view message, Short what, int missing);
  // "12 more cash needed. Cash comes from trading coins here (COINS > CASH) and from the
  // reward bags on Home." and the like for coins (which come from the levels).
  static std::string refusalAdvice(Short what, int missing);
  int cashReceived() const { return cashcount; }

 private:
  void exchange(int coins, int cash, std::string_view refusal);
  void showBalances();
  int cashcount = 0;  // cash received by exchanges since the shop started; not shown
};

}  // namespace game
