// A mode card's cleared-level count. Depends on the store keys and the UI text.
#include "menus/ClearedCount.h"

#include <algorithm>
#include <string>

#include "core/PrefKeys.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

void ClearedCount::reflect(engine::Reflector& r) {
  engine::field(r, "mode", mode);
  engine::field(r, "levels", levels);
  engine::field(r, "text", text);
}

void ClearedCount::update() {
  const int cleared = std::clamp(prefs().getInt(keys::levelClearedCount(mode)), 0, levels);
  if (auto* t = need(text, "text")) t->setText(std::to_string(cleared));
}

}  // namespace game
