// The mode screen's buttons and the mode number: which of the two level modes the player chose.
// The mode number names the mode in the keys of saved progress (cleared-level counts, stars).
//
// Contract:
//  - `modecounting` is 0 at launch and after every visit to the mode screen until a mode button
//    is pressed, then 1 or 2; it lives for the run. Read on the main loop.
//  - start(): sets `modecounting` to 0. The first ModeScript of the run keeps its object across
//    scene loads; later ones (every later visit to the mode screen) live with their screen, so
//    the visits add no surviving objects.
//  - ModeClick(i): loads "LevelMode" + i, sets `modecounting` to i and plays effect 8. A number
//    without a level list (not 1 or 2) is a warning and changes nothing.
#pragma once

#include "platform/core/Component.h"

namespace game {

class ModeScript : public engine::Component {
  ENGINE_COMPONENT(ModeScript)
 public:
  static inline int modecounting = 0;

  void reflect(engine::Reflector& r) override;
  void start() override;
  void ModeClick(int i);

 private:
  static inline engine::Ref<ModeScript> kept_;  // the one copy kept across loads
};

}  // namespace game
