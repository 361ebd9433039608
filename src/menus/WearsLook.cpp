// Dressing a figure in the chosen (or its own) character's look.
#include "menus/WearsLook.h"

#include "core/PrefKeys.h"
#include "menus/CharacterLook.h"
#include "menus/CharacterSelections.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefStore.h"

namespace game {

void WearsLook::reflect(engine::Reflector& r) {
  engine::field(r, "looks", looks);
  engine::field(r, "followSelection", followSelection);
}

// The live chooser goes before the stored preference. The index comes back unchecked, so a caller
// has to range-check it before using it on `looks`.
int WearsLook::wanted() const {
  if (!followSelection) return 0;
  if (auto* chooser = CharacterSelections::character.get()) return chooser->selectionIndex;
  return prefs().getInt(keys::kPreferedModel);
}

void WearsLook::start() {
  int i = wanted();
  // With three looks, 5 or -1 becomes 0. An empty list also gives 0, so the emptiness test must
  // stay ahead of looks[i].
  if (i < 0 || i >= static_cast<int>(looks.size())) i = 0;
  if (looks.empty()) {
    warnMissing("looks");
    return;
  }
  if (auto* look = need(looks[static_cast<size_t>(i)], "looks")) look->applyTo(gameObject());
}

}  // namespace game
