// The shop's balances, coin-to-cash exchanges, refusal window and back key.
#include "menus/Shop.h"

#include <string>

#include "core/PrefKeys.h"
#include "core/Wallet.h"
#include "menus/Equipped.h"
#include "menus/Purchasing.h"
#include "menus/Sound.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/lang/Language.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

void Shop::reflect(engine::Reflector& r) {
  engine::field(r, "cointext", cointext);
  engine::field(r, "cashText", cashText);
  engine::field(r, "NotEnoughcash_Window", NotEnoughcash_Window);
  engine::field(r, "notenoughText", notenoughText);
  engine::field(r, "adviceText", adviceText);
  engine::method(r, "Coin1000", this, &Shop::Coin1000);
  engine::method(r, "Coin3000", this, &Shop::Coin3000);
  engine::method(r, "Coin5000", this, &Shop::Coin5000);
  engine::method(r, "Coin25000", this, &Shop::Coin25000);
  engine::method(r, "Coin35000", this, &Shop::Coin35000);
  engine::method(r, "Coin50000", this, &Shop::Coin50000);
  engine::method(r, "Close_enoughcash_Button", this, &Shop::Close_enoughcash_Button);
  engine::method(r, "GoHome", this, &Shop::GoHome);
}

void Shop::start() {
  cashcount = 0;
  instance = ref<Shop>();
  if (auto* list = Equipped::instance.get()) {
    if (Purchasing* first = list->entry(0)) {
      // The ownership key is written before the list is told to redraw, so the markers can reflect
      // it. Later visits write the same 1 again.
      prefs().setInt(keys::ballPurchase(first->PurchasingIndex), 1);
      list->Purchased();
      list->Equipped_bll();
    }
  } else {
    warnMissing("Equipped.instance");
  }
  // Filling the texts before the log line makes it report the stored balance, not the text the
  // scene was authored with.
  showBalances();
  engine::Debug::Log("cointext ", cointext.get() ? cointext->text : std::string());
}

void Shop::update() {
  // Rewriting the texts each frame is what makes an exchange visible; exchange itself does not
  // touch them.
  showBalances();
  if (input().backPressed()) GoHome();
}

void Shop::GoHome() { scenes().loadScene("Home"); }

void Shop::showBalances() {
  const Wallet wallet(prefs());
  if (auto* t = cointext.get()) t->setText(std::to_string(wallet.balance(Currency::Coin)));
  if (auto* t = cashText.get()) t->setText(std::to_string(wallet.balance(Currency::Cash)));
}

void Shop::exchange(int coins, int cash, std::string_view refusal) {
  Wallet wallet(prefs());
  if (wallet.balance(Currency::Coin) < coins) {
    Sound::play(Effect::Button);
    refuse(refusal, Short::Coins, coins - wallet.balance(Currency::Coin));
    return;
  }
  cashcount += cash;
  Sound::play(Effect::CoinsCredited);
  wallet.exchange(Currency::Coin, coins, Currency::Cash, cash);
  engine::Debug::Log("cashcount ", wallet.balance(Currency::Cash));
  engine::Debug::Log("coincount ", wallet.balance(Currency::Coin));
}

std::string Shop::refusalAdvice(Short what, int missing) {
  const std::string n = std::to_string(missing);
  if (what == Short::Cash)
    return engine::fill(engine::shown("{0} more cash needed. Cash comes from trading coins here (COINS > CASH) and from "
                                      "the reward bags on Home."),
                        {n});
  if (missing == 1)
    return engine::fill(engine::shown("{0} more coin needed. Coins come from the levels: play one to earn more."), {n});
  return engine::fill(engine::shown("{0} more coins needed. Coins come from the levels: play one to earn more."), {n});
}

void Shop::refuse(std::string_view message, Short what, int missing) {
  if (auto* t = notenoughText.get()) t->setText(std::string(message));
  else warnMissing("notenoughText");
  if (auto* t = adviceText.get()) t->setText(refusalAdvice(what, missing));
  else warnMissing("adviceText");
  if (auto* w = NotEnoughcash_Window.get()) w->SetTrigger("isenoughcoin");
  else warnMissing("NotEnoughcash_Window");
}

void Shop::Coin1000() { exchange(1000, 25, engine::shown("Does not have enough coin")); }
void Shop::Coin3000() { exchange(3000, 100, engine::shown("Does not have enough coin")); }
void Shop::Coin5000() { exchange(5000, 200, engine::shown("Does not have enough coin")); }
void Shop::Coin25000() { exchange(25000, 1200, engine::shown("Does not have enough coin")); }
void Shop::Coin35000() { exchange(35000, 2500, engine::shown("Does not have enough coin")); }
void Shop::Coin50000() { exchange(50000, 5000, engine::shown("Does not have enough coins")); }

void Shop::Close_enoughcash_Button() {
  Sound::play(Effect::Button);
  if (auto* w = NotEnoughcash_Window.get()) w->SetTrigger("closeenoughcoin");
  else warnMissing("NotEnoughcash_Window");
}

}  // namespace game
