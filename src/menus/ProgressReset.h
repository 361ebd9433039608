// The progress reset: erases everything the game remembers and seeds the level lock flags.
// The LockLevel scene component calls resetProgress when its scene starts. Depends on the
// preference store (platform/store) and the game's keys (core/PrefKeys).
#pragma once

#include "platform/store/PrefStore.h"

namespace game {

// How many lock flags the reset seeds: worlds 1..worlds, levels 2..levels.
struct LockLevelSettings {
  static inline int worlds = 1;
  static inline int levels = 8;
};

// Erases the whole store, then for world w from 1 to LockLevelSettings::worlds and level l
// from 2 to LockLevelSettings::levels writes lockFlag(w, l) = 0 where that key is absent.
// With the defaults the store then holds exactly level1:2 .. level1:8, all 0. The erasing and
// the seeding are saved in one commit.
void resetProgress(engine::PrefStore& store);

}  // namespace game
