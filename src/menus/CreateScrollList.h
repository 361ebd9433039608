// The ball list picker's scrolling list: one row per `item`, copied from a template row.
//
// Contract: when it starts, for each item in order a copy of `sampleButton` is put under
// `contentPanel`; its SampleButtonScript shows the item's name, price and picture, its owned
// marker exactly when "Owned<indexer>" reads 1, its equipped marker exactly when
// "BallSelection" equals the indexer (isChampion is only the state before that), and its buy,
// watch-video and equip buttons run the item's three click actions. A template without a
// SampleButtonScript, or no template or panel, builds nothing (one warning each).
// The menus have no layout groups: row i is placed `rowSpacing` pixels below row i-1 (0 keeps
// every row where the template stands).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiComponents.h"

namespace game {

// One row of the list, authored in the scene.
struct item {
  std::string name;  // rows are matched by it
  int score = 0;     // the price in "TotalGold"
  int indexer = 0;   // the ball: model position and key number
  std::string face;  // the row's picture (a sprite name)
  bool isChampion = false;
  std::vector<engine::ClickCall> thingtodo;    // the buy button's action
  std::vector<engine::ClickCall> g;            // the watch-video button's action
  std::vector<engine::ClickCall> ownedToBall;  // the equip button's action
  void reflect(engine::Reflector& r);
};

class CreateScrollList : public engine::Component {
  ENGINE_COMPONENT(CreateScrollList)
 public:
  engine::Ref<engine::GameObject> sampleButton;
  engine::Ref<engine::Transform> contentPanel;
  std::vector<item> list;
  float rowSpacing = 0.0f;

  void reflect(engine::Reflector& r) override;
  void start() override;
  void PopulateList();
  void getButtonName(std::string value);
};

}  // namespace game
