// The coin spawner: shows three or more of its child coins at random, drawn anew when the kick
// controller or the drag controller asks (PosReset); here, below both. See ChildSpawner.h for
// the draw.
#pragma once

#include <vector>

#include "core/ChildSpawner.h"

namespace game {

class CoinSpawner : public ChildSpawner {
  ENGINE_COMPONENT(CoinSpawner)
 public:
  static inline engine::Ref<CoinSpawner> instance;
  CoinSpawner() : ChildSpawner({"maxCoin", "PosReset", 3, ""}, 5) {}

  // The spawner's state under the names the coins' scenes and callers use.
  int& maxCoin = maxCount;
  int& coinrandom = lastDrawn;
  std::vector<engine::Ref<engine::GameObject>>& coins = children;
  std::vector<int>& coinlist = drawn;

  engine::Routine PosReset() { return redraw(); }

 private:
  void publish() override { instance = ref<CoinSpawner>(); }
};

}  // namespace game
