// The magic meter explained once per player (see MagicMeterTip.h). Depends on the engine (the
// store, game time), the store keys and the kick controller.
#include "level_play/MagicMeterTip.h"

#include "core/PrefKeys.h"
#include "level_play/throwManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"

namespace game {

void MagicMeterTip::reflect(engine::Reflector& r) {
  engine::field(r, "card", card);
  engine::field(r, "seconds", seconds);
}

void MagicMeterTip::start() {
  if (auto* c = need(card, "card")) c->setActive(false);
}

void MagicMeterTip::update() {
  engine::GameObject* c = card.get();
  if (!c) return;
  if (showing()) {
    if (time().timePrecise() - shownAt_ >= seconds) {
      c->setActive(false);
      shownAt_ = -1.0;
    }
    return;
  }
  const throwManager* kicker = throwManager::instance.get();
  if (!kicker || !kicker->isamount_1 || prefs().getInt(keys::kMagicTipSeen) != 0) return;
  prefs().setInt(keys::kMagicTipSeen, 1);
  shownAt_ = time().timePrecise();
  c->setActive(true);
}

}  // namespace game
