// The home screen's reward bags once one is bought: the bag opens, its flip button rises, the
// first press turns the card over to show the cash prize and the second claims it. The same
// component shows the coin and cash balances every frame.
//
// Contract (handlers run on the main loop; waits count game time):
//  - Each frame `cointext` and `cashText` (when set) show the stored "coin" and "cash".
//  - Bag_1/2/3() (the bags of the panel MyReward opened): the bag opens ("isbag<n>open"),
//    effect 9 plays and effect 10 0.6 s later, the particles show, the press count goes back to
//    0, the flip button rises 0.5 s later ("isupbtn") and the bag's text shows 1.2 s later.
//  - Flipbtn/Flipbtn2/Flipbtn3(), first press after an opening: the card turns ("isflip1" and
//    the hidden side's image off 0.5 s later; the prize side's image on at once, the prize
//    image 1.2 s later); the bag's text hides 0.5 s later. No cash moves.
//  - The second press claims: effect 7, the bag's prize (25, 65 or 100) added to "cash", the
//    panel closes (MyReward "isrew1close"), the bag and button close ("isbagclose",
//    "isupbtnclose"), the card closes 0.5 s later ("isflipclose"), the particles hide,
//    MyReward's `isreward` is cleared and the music goes back to full volume. The prize and
//    the card's faces are reset for the next bag by their routines (see the family table in
//    docs/menus.md).
//  - The prize and the end of the bag's wait ("OpenBag" back to 0) are saved in one commit.
//  - A bag opens, and its button turns or claims, only while MyReward::waitingBag() names it:
//    a bag is paid out once per payment. Further presses, and taps on the bag while the panel
//    closes after the claim, do nothing until the next bag is paid for.
//  - A field left empty skips its step with one warning per field.
#pragma once

#include <array>

#include "platform/core/Component.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class Coinearn : public engine::Component {
  ENGINE_COMPONENT(Coinearn)
 public:
  static inline engine::Ref<Coinearn> instance;
  engine::Ref<engine::Text> cointext;
  engine::Ref<engine::Text> cashText;
  engine::Ref<engine::Animator> bag_1_anim, bag_2_anim, bag_3_anim;
  engine::Ref<engine::Animator> btn1anim, flip1anim, btn2anim, flip2anim, btn3anim, flip3anim;
  engine::Ref<engine::GameObject> card1, flip1, card2, flip2, card3, flip3;
  engine::Ref<engine::GameObject> particle;
  engine::Ref<engine::GameObject> footballText, cashImage, footballText2, cashImage2, footballText3, cashImage3;

  // The cash each bag pays.
  static constexpr std::array<int, 3> kPrize = {25, 65, 100};

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void update() override;

  void Bag_1();
  void Bag_2();
  void Bag_3();
  void Flipbtn();
  void Flipbtn2();
  void Flipbtn3();

  int presses() const { return counter; }

 private:
  // One bag's fields and timings (the family table).
  struct Bag {
    int number;            // 1, 2 or 3
    const char* names[7];  // the fields below, by name, for the warnings
    engine::Ref<engine::Animator>* bag;
    engine::Ref<engine::Animator>* button;
    engine::Ref<engine::Animator>* card;
    engine::Ref<engine::GameObject>* hiddenSide;
    engine::Ref<engine::GameObject>* prizeSide;
    engine::Ref<engine::GameObject>* text;
    engine::Ref<engine::GameObject>* prizeImage;
  };
  Bag bag(int number);
  void open(int number);
  void flip(int number);
  void turnCard(const Bag& b);
  void claim(const Bag& b);
  static bool waiting(int number);

  // Timed routines: each waits once, acts and ends.
  engine::Routine after(float seconds, Bag b, void (Coinearn::*act)(const Bag&));
  void raiseButton(const Bag& b);
  void openSound(const Bag& b);
  void showText(const Bag& b);
  void showPrizeImage(const Bag& b);
  void cardTurned(const Bag& b);
  void hiddenSideOff(const Bag& b);
  void prizeImageOff(const Bag& b);
  void prizeSideOff(const Bag& b);
  void cardClosed(const Bag& b);
  void textOff(const Bag& b);

  void imageOn(engine::Ref<engine::GameObject>& o, const char* field, bool on);

  int counter = 0;  // presses of the flip button since the bag was opened
};

}  // namespace game
