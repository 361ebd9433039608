// The progress reset's scene component: when its scene starts, everything the game remembers
// is erased and the level lock flags are seeded. Depends on the progress reset (ProgressReset.h)
// and the preference store.
#include "menus/LockLevel.h"

#include "menus/ProgressReset.h"

namespace game {

void LockLevel::start() { resetProgress(prefs()); }

}  // namespace game
