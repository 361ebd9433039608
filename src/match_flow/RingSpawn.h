// The ring spawner: shows one or more of its child rings at random, drawn anew when the kick
// controller asks (RingPosReset, which logs "ring"). See ChildSpawner.h for the draw.
#pragma once

#include <vector>

#include "core/ChildSpawner.h"

namespace game {

class RingSpawn : public ChildSpawner {
  ENGINE_COMPONENT(RingSpawn)
 public:
  static inline engine::Ref<RingSpawn> instance;
  RingSpawn() : ChildSpawner({"maxRing", "RingPosReset", 1, "ring"}, 1) {}

  // The spawner's state under the names the rings' scenes and callers use.
  int& maxRing = maxCount;
  int& ringrandom = lastDrawn;
  std::vector<engine::Ref<engine::GameObject>>& rings = children;
  std::vector<int>& ringlist = drawn;

  engine::Routine RingPosReset() { return redraw(); }

 private:
  void publish() override { instance = ref<RingSpawn>(); }
};

}  // namespace game
