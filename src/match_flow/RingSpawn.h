// Shows a random selection of its child rings, drawn anew when the kick controller asks.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class RingSpawn : public engine::Component {
  ENGINE_COMPONENT(RingSpawn)
 public:
  int maxRing = 1;
  int ringrandom = 0;
  std::vector<engine::Ref<engine::GameObject>> rings;
  bool ForceSpawnAll = false;
  static inline engine::Ref<RingSpawn> instance;
  std::vector<int> ringlist;

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void onEnable() override;
  engine::Routine RingPosReset();
  void Disable();
};

}  // namespace game
