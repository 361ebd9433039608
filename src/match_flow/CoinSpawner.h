// Shows a random selection of its child coins, drawn anew when the kick controller asks.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class CoinSpawner : public engine::Component {
  ENGINE_COMPONENT(CoinSpawner)
 public:
  int maxCoin = 5;
  int coinrandom = 0;
  std::vector<engine::Ref<engine::GameObject>> coins;
  bool ForceSpawnAll = false;
  static inline engine::Ref<CoinSpawner> instance;
  std::vector<int> coinlist;

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void onEnable() override;
  engine::Routine PosReset();
  void Disable();
};

}  // namespace game
