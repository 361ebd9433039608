// The ball list picker's models and its three row actions: buy with "TotalGold", grant by
// video, equip ("BallSelection"). The models are the children of this object.
//
// Contract: when it starts, "BallSelection" is read, every model hidden but the chosen one,
// the scene's CreateScrollList found, "Owned0".."Owned6" seeded (ball 0 owned, 1-6 not, a key
// already reading 1 kept) and Owned0 stored as 1. A stored "BallSelection" that names no model
// shows the first one and reads as 0, with one warning (see ModelChoice.h).
// Select(i) buys ball i when "TotalGold" covers its price and the ball is not owned yet ("Owned"
// + i reads 1: nothing is charged), the gold and the ownership in one store commit;
// WatchVideo(i) grants it for free;
// selectBall(i) equips it (ownership is not checked). Select and selectBall ignore an index
// that is negative, the current one, or past the models. A row "matches" an item when the item's
// name contains the row's label: the markers of every matching row follow.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace game {

class CreateScrollList;
struct item;

class BallSwitch : public engine::Component {
  ENGINE_COMPONENT(BallSwitch)
 public:
  static inline std::vector<engine::Ref<engine::GameObject>> models;
  int SelectionIndex = 0;

  void reflect(engine::Reflector& r) override;
  void start() override;

  void Select(int index);
  void selectBall(int index);
  void WatchVideo(int index);
  void setInt();

 private:
  bool ignored(int index) const;
  void markOwned(const item& p);

  CreateScrollList* csl_ = nullptr;
  std::array<int, 7> arr_{1, 0, 0, 0, 0, 0, 0};
  bool warnedIndex_ = false;
};

}  // namespace game
