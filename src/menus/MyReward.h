// The home screen's reward and dialog controller: the three reward bags bought with coins, the
// video worth 500 coins offered when a bag is out of reach, the instruction window and the exit
// question that ends the application.
//
// Contract (all handlers run on the main loop; `instance` is set when "Home" starts, and the
// window registers CoinAdded() with the ads service for code 500 then):
//  - Tier_1/2/3(): while `isreward` is set, nothing. Otherwise `isreward` is set and the tier's
//    bag shown (the other two hidden). With at least the price (1000, 3000, 5000 coins) the
//    bag's particles show, the music drops to 0.18 and 1 s of game time later the bag panel
//    opens ("isrew_1") and the price is taken from the balance then stored. Without it the
//    not-enough-coins window opens ("isreward") saying "coins  " and the missing amount.
//  - `isreward` stays set until Close(), CoinAdded() or the bag's card is claimed (the flip
//    card clears it). bagWaiting(): a bag was paid for and its card is not claimed yet.
//  - A bag paid for waits in the store ("OpenBag" = its tier, written in the price's commit)
//    until its prize is claimed (Coinearn clears it in the prize's commit). When "Home" starts
//    with a bag waiting (the game was closed before the claim), its panel opens again at once
//    with that bag, as after the payment: nothing paid is lost and nothing is paid twice.
//  - Reward2500(): with the internet reachable and an ads service that has a video ready, asks
//    it for a video with request code 500 (the service calls CoinAdded() when it has ended);
//    otherwise Close() at once.
//  - CoinAdded(): the video's reward: +500 coins, effect 5, the window closes.
//  - Exit() shows the exit question; Yesbtn() ends the application (the store holds every write
//    already); Nobtn() closes it and hides it 0.5 s later, then shows the screen-leaving ad when
//    the internet is reachable and the ads service exists (InstructClose() does the same).
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class MyReward : public engine::Component {
  ENGINE_COMPONENT(MyReward)
 public:
  static inline engine::Ref<MyReward> instance;
  engine::Ref<engine::Animator> reward_anim;  // not-enough-coins window
  engine::Ref<engine::Animator> Tier1_anim;   // the bag panel
  engine::Ref<engine::Text> bag1text;
  engine::Ref<engine::GameObject> Bag1, Bag2, Bag3;
  engine::Ref<engine::GameObject> pnkbag_part, bluebag_part, redbag_part;
  engine::Ref<engine::GameObject> ExitWindow;
  engine::Ref<engine::Animator> exitanim;
  engine::Ref<engine::Animator> Instructanim;
  bool isreward = false;

  static constexpr int kTierPrice[3] = {1000, 3000, 5000};

  void reflect(engine::Reflector& r) override;
  void start() override;

  void Tier_1();
  void Tier_2();
  void Tier_3();
  void Reward2500();
  void Close();
  void CoinAdded();
  void INstruction();
  void InstructClose();
  void Exit();
  void Yesbtn();
  void Nobtn();
  bool isNetworkConnectivity() const;

  bool bagWaiting() const;
  // The tier (1 to 3) of the bag paid for and not claimed yet, or 0.
  int waitingBag() const;

 private:
  void buyTier(int tier);
  void showTier(int tier);
  void showParticles(int tier);
  void offerAgain(int tier);
  engine::Routine tierDelay(int tier);
  engine::Routine Delayfalseexit();
  void screenLeavingAd();
};

}  // namespace game
