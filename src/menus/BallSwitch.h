// The ball list picker's models and its three row actions: buy with "TotalGold", grant by
// video, equip ("BallSelection"). The models are the children of this object.
//
// Contract: when it starts, "BallSelection" is read, every model hidden but the chosen one,
// the scene's CreateScrollList found, "Owned0".."Owned6" seeded (ball 0 owned, 1-6 not, a key
// already reading 1 kept) and Owned0 stored as 1. A stored "BallSelection" that names no model
// shows the first one and reads as 0, with one warning (see ModelChoice.h).
// Select(i) buys ball i when "TotalGold" covers its price and the ball is not owned yet ("Owned"
// + i reads 1: nothing is charged), the gold and the ownership in one store commit;
// WatchVideo(i) grants it for free; selectBall(i) equips it (ownership is not checked) and makes
// it the ball the levels show: "PreferedBall" and the shop page's "equipped" become i too, so
// that the ball chosen last, on either of the shop's lists, is the one in play (the shop page's
// markers are redrawn). Select and selectBall ignore an index that is negative, the current one,
// or past the models. When the list is shown again it follows "BallSelection", which the shop
// page's equipping moves too (see Equipped.h). A row "matches" an item when the item's name
// contains the row's label: the markers of every matching row follow.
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
  void onEnable() override;

  void Select(int index);
  void selectBall(int index);
  void WatchVideo(int index);
  void setInt();

 private:
  bool ignored(int index) const;
  void markOwned(const item& p);
  // Shows ball `index` as the chosen one: its model, and the IN USE marker of its rows.
  void showInUse(int index);

  CreateScrollList* csl_ = nullptr;
  std::array<int, 7> arr_{1, 0, 0, 0, 0, 0, 0};
  bool warnedIndex_ = false;
};

}  // namespace game
