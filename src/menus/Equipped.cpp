// The shop's ownership and equipped markers, and the saved equipped ball.
#include "menus/Equipped.h"

#include "core/ComponentSteps.h"
#include "core/PrefKeys.h"
#include "menus/Purchasing.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"

namespace game {

void Equipped::reflect(engine::Reflector& r) { engine::field(r, "ballList", ballList); }

void Equipped::awake() {
  instance = ref<Equipped>();
  Purchased();
  Equipped_bll();
}

Purchasing* Equipped::entry(int i) {
  if (i < 0 || i >= count()) return nullptr;
  auto* t = ballList[static_cast<size_t>(i)].get();
  auto* p = t ? t->gameObject().getComponent<Purchasing>() : nullptr;
  // The flag belongs to the component, not the entry, so only the first bad entry is named in the
  // log.
  if (!p && !warnedEntry_) {
    warnedEntry_ = true;
    engine::warn(gameObject().name() + ": ball entry " + std::to_string(i) + " has no Purchasing; it is skipped");
  }
  return p;
}

void Equipped::Purchased() {
  for (int i = 0; i < count(); ++i) {
    Purchasing* p = entry(i);
    if (!p) continue;
    const bool owned = p->owned();
    if (owned) {
      engine::Debug::Log("Purchased ", prefs().getInt(keys::purchase(i + 1)));
    } else {
      engine::Debug::Log("Purchase");
    }
    setShownIfAny(p->purchase_object, !owned);
    setShownIfAny(p->purchased_object, owned);
  }
}

void Equipped::Equipped_bll() {
  const int e = prefs().getInt(keys::kEquipped);
  for (int i = 0; i < count(); ++i) {
    Purchasing* p = entry(i);
    if (!p) continue;
    const bool on = i == e && p->owned();
    if (on) {
      engine::Debug::Log("equiped_true");
      prefs().setInt(keys::kPreferedBall, i);
    } else {
      engine::Debug::Log("equiped_false");
    }
    setShownIfAny(p->Equipped_object, on);
  }
  // The MORE BALLS list's IN USE marker is on the ball in play, whichever list chose it.
  const int inPlay = prefs().getInt(keys::kPreferedBall);
  if (prefs().getInt(keys::kBallSelection) != inPlay) prefs().setInt(keys::kBallSelection, inPlay);
}

}  // namespace game
