// The mode screens' star totals (see ModeStarsCounting.h). Depends on the engine (the store,
// UI texts), the store keys, the mode number (ModeScript) and the music player (BGSoundScript).
#include "match_flow/ModeStarsCounting.h"

#include <string>

#include "core/PrefKeys.h"
#include "menus/BGSoundScript.h"
#include "menus/ModeScript.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

using engine::Debug;

namespace {
// The mode's star ratings are counted over all of its levels.
constexpr int kLevelsPerMode = 15;
}  // namespace

void ModeStarsCounting::reflect(engine::Reflector& r) {
  engine::field(r, "starMode1", starMode1);
  engine::field(r, "starMode2", starMode2);
}

void ModeStarsCounting::start() { BGSoundScript::setVolume(0.357f); }

int ModeStarsCounting::modeTotal(int mode) const {
  int total = 0;
  for (int level = 0; level < kLevelsPerMode; ++level) {
    const int rating = prefs().getInt(keys::star(mode, level));
    if (rating >= 1 && rating <= 3) total += rating;
  }
  return total;
}

void ModeStarsCounting::update() {
  const int mode = ModeScript::modecounting;
  if (mode == 1) {
    Debug::Log("ModeCounting ", mode);
    countingMode1 = modeTotal(1);
    show(starMode1, "starMode1", countingMode1);
    storeTotal(keys::kMode1, countingMode1);
  } else if (mode == 2) {
    countingMode2 = modeTotal(2);
    show(starMode2, "starMode2", countingMode2);
    storeTotal(keys::kMode2, countingMode2);
  }
  const int stored1 = prefs().getInt(keys::kMode1);
  const int stored2 = prefs().getInt(keys::kMode2);
  show(starMode1, "starMode1", stored1);
  show(starMode2, "starMode2", stored2);
  Debug::Log("starmode1 ", stored1);
  Debug::Log("starmode2 ", stored2);
}

// The total is stored every frame; a store write is a durable commit, so an unchanged total
// (the store already holds it) is not written again.
void ModeStarsCounting::storeTotal(std::string_view key, int total) {
  if (!prefs().hasKey(key) || prefs().getInt(key) != total) prefs().setInt(key, total);
}

void ModeStarsCounting::show(const engine::Ref<engine::Text>& text, const char* field, int value) {
  if (auto* t = need(text, field)) t->setText(std::to_string(value));
}

}  // namespace game
