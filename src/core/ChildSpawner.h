// The base of the coin and ring spawners: shows a random selection of its direct children and
// draws a new one when asked.
//
// Contract:
//  - awake() publishes the spawner (publish()), collects its direct children (in child order)
//    and hides them all. Each enable shows every child when ForceSpawnAll is set, otherwise a
//    draw of distinct children.
//  - A draw shows a number of children taken uniformly from the kind's minimum up to (without)
//    the authored bound; a bound at or below the minimum shows the minimum. When fewer children
//    are left than asked for, it shows those there are and warns (see SpawnDraw.h).
//  - redraw() is a routine that may run on another component (the kick controller): 1.2 s of
//    game time, then every child hidden and a new draw (never a forced show); it ends quietly
//    when the spawner is destroyed meanwhile.
//  - `drawn` lists the indices shown by the draws since the last redraw, `lastDrawn` the newest.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace game {

class ChildSpawner : public engine::Component {
 public:
  int maxCount = 0;  // the authored bound (exclusive) of a draw's count
  int lastDrawn = 0;
  std::vector<engine::Ref<engine::GameObject>> children;
  bool ForceSpawnAll = false;
  std::vector<int> drawn;

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void onEnable() override;
  engine::Routine redraw();
  void Disable();

 protected:
  // How one kind of spawner is authored and heard: the name of its bound's field and of its
  // redraw method in scene files, the smallest draw, and the debug-log line of a redraw (none
  // when empty).
  struct Kind {
    std::string_view boundField;
    std::string_view redrawMethod;
    int minCount;
    std::string_view redrawLog;
  };
  ChildSpawner(const Kind& kind, int maxCount) : maxCount(maxCount), kind_(kind) {}
  // Makes this spawner the scene's spawner of its kind.
  virtual void publish() = 0;

 private:
  void draw();
  Kind kind_;
};

}  // namespace game
