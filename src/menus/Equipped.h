// The shop's ball list: draws every entry's buy control, owned marker and equipped marker from
// the store, and saves the equipped ball as "PreferedBall".
//
// Contract: on creation `instance` is published and both markers are drawn. The list position
// of an entry is its ball index ("equipped", "PreferedBall"). Purchased() shows an entry's owned
// marker (and hides its buy control) exactly when "BallPurchase_" + its purchase index reads 1.
// Equipped_bll() reads "equipped" and shows the equipped marker only on that entry, and only
// when it is owned; then, and only then, "PreferedBall" becomes that index. An "equipped"
// naming a ball not owned (or no entry at all) shows no marker and keeps "PreferedBall". Then
// the MORE BALLS list's "BallSelection" becomes "PreferedBall": both lists show the ball in play.
// Entries without a Purchasing are skipped with one warning.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class Purchasing;

class Equipped : public engine::Component {
  ENGINE_COMPONENT(Equipped)
 public:
  static inline engine::Ref<Equipped> instance;
  std::vector<engine::Ref<engine::Transform>> ballList;  // the ball entries in shop order

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void Purchased();
  void Equipped_bll();

  // The entry at list position i, or null (a hole in the list, or no Purchasing on it).
  Purchasing* entry(int i);
  int count() const { return static_cast<int>(ballList.size()); }

 private:
  bool warnedEntry_ = false;
};

}  // namespace game
