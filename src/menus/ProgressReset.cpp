// The progress reset over the preference store. Depends on platform/store and core/PrefKeys.
#include "menus/ProgressReset.h"

#include "core/PrefKeys.h"

namespace game {

void resetProgress(engine::PrefStore& store) {
  engine::PrefStore::Batch reset(store);  // the erasing and the seeded flags in one commit
  store.deleteAll();
  for (int world = 1; world <= LockLevelSettings::worlds; ++world) {
    for (int level = 2; level <= LockLevelSettings::levels; ++level) {
      const std::string key = keys::lockFlag(world, level);
      if (!store.hasKey(key)) store.setInt(key, 0);
    }
  }
}

}  // namespace game
