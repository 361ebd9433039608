// The mode number: which of the two level modes the player chose on the mode screen. It names
// the mode in the keys of saved progress (cleared-level counts, star ratings).
//
// Contract: `modecounting` is 0 at launch (no mode chosen in this run), then 1 or 2; it lives
// for the run. The mode screen's buttons set it (the mode screen's component is written with
// the menus; this header holds the number they share until then). Read on the main loop.
#pragma once

namespace game {

class ModeScript {
 public:
  static inline int modecounting = 0;
};

}  // namespace game
