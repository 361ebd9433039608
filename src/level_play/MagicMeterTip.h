// The magic meter explained: the first time a player's meter fills (the magic ball is armed),
// a card under the top bar says what a full meter means, for a few seconds of play. Once per
// player: the store keeps that it was shown (keys::kMagicTipSeen), so later fills, in any
// level, show nothing.
//
// Contract: reads the kick controller's armed flag (`throwManager::instance`, `isamount_1`);
// hides `card` at start; shows it in the frame the meter is first found full while the store
// has no mark, stores the mark at once and hides the card `seconds` of game time later (the
// card waits while the game is stopped, under the windows).
#pragma once

#include "platform/core/Component.h"

namespace game {

class MagicMeterTip : public engine::Component {
  ENGINE_COMPONENT(MagicMeterTip)
 public:
  engine::Ref<engine::GameObject> card;  // the explanation, hidden until the meter fills
  float seconds = 4.0f;                  // game seconds it stays

  void reflect(engine::Reflector& r) override;
  void start() override;
  void update() override;

  bool showing() const { return shownAt_ >= 0.0; }

 private:
  double shownAt_ = -1.0;
};

}  // namespace game
