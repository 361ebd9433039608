// The instant replay's switch (see InstantReplaySwitch.h). Depends on the engine (the store,
// the UI's Text), the store keys.
#include "level_play/InstantReplaySwitch.h"

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/lang/Language.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace game {

void InstantReplaySwitch::reflect(engine::Reflector& r) {
  engine::field(r, "label", label);
  engine::method(r, "Toggle", this, &InstantReplaySwitch::Toggle);
}

void InstantReplaySwitch::start() { show(); }

void InstantReplaySwitch::Toggle() {
  const bool on = prefs().getInt(keys::kInstantReplay, 1) != 0;
  prefs().setInt(keys::kInstantReplay, on ? 0 : 1);
  show();
}

void InstantReplaySwitch::show() {
  if (engine::Text* text = label.get()) {
    text->text = prefs().getInt(keys::kInstantReplay, 1) != 0 ? engine::shown("REPLAYS ON") : engine::shown("REPLAYS OFF");
  }
}

}  // namespace game
