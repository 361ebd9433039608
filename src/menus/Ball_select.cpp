// The chosen ball shown in a level scene (see Ball_select.h). Depends on the engine core, the
// preference store, the game's keys and the model choice.
#include "menus/Ball_select.h"

#include "core/PrefKeys.h"
#include "menus/ModelChoice.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefStore.h"

namespace game {

void Ball_select::awake() {
  selectionIndex = prefs().getInt(keys::kPreferedBall);
  instance = ref<Ball_select>();
  models = childModels(gameObject());
  for (auto& m : models) m->setActive(false);
  selectionIndex = showChosenModel(models, selectionIndex, gameObject().name(), "PreferedBall", warnedIndex_);
}

}  // namespace game
