// The chosen character: CharacterSelections shows the character model stored under
// "PreferedModel" (on "Character Selection" every model, where a tap chooses and saves one and
// returns to "Home"). Depends on the engine core, the scenes, the preference store, the game's
// keys, the model choice, Sound (effect 8) and the debug log.
#include "menus/CharacterSelections.h"

#include <string>

#include "core/PrefKeys.h"
#include "menus/ModelChoice.h"
#include "menus/Sound.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"

namespace game {

void CharacterSelections::reflect(engine::Reflector& r) {
  engine::method(r, "Select", this, &CharacterSelections::Select);
  engine::method(r, "Confirm", this, &CharacterSelections::Confirm);
  engine::method(r, "onDown", this, &CharacterSelections::onDown);
}

void CharacterSelections::awake() {
  character = ref<CharacterSelections>();
  selectionIndex = prefs().getInt(keys::kPreferedModel);
  models = childModels(gameObject());
  const bool selectionScreen = scenes().activeSceneName() == "Character Selection";
  for (auto& m : models) m->setActive(selectionScreen);
  selectionIndex = showChosenModel(models, selectionIndex, gameObject().name(), "PreferedModel", warnedIndex_);
}

void CharacterSelections::Select(int index) {
  if (!namesModel(models, index)) return;
  selectionIndex = index;
  Sound::play(Effect::Button);
  if (auto* m = models[static_cast<size_t>(index)].get()) m->setActive(true);
  Confirm(index);
  engine::Debug::Log("index ", index);
}

void CharacterSelections::Confirm(int index) {
  engine::Debug::Log("cnfrm", selectionIndex);
  if (isConfirm) return;
  isConfirm = true;
  time().setTimeScale(1.0f);
  prefs().setInt(keys::kPreferedModel, index);
  startRoutine(backHome());
}

void CharacterSelections::onDown() {}

engine::Routine CharacterSelections::backHome() {
  co_await engine::WaitSeconds{0.5f};
  scenes().loadScene("Home");
}

}  // namespace game
