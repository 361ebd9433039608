// The sound key (see SoundKey.h). Depends on the engine core, the input, the UI text and the
// sound switch of menus/SoundControl.
#include "menus/SoundKey.h"

#include <optional>

#include "menus/SoundControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/lang/Language.h"
#include "platform/ui/UiComponents.h"

namespace game {

void SoundKey::reflect(engine::Reflector& r) {
  engine::field(r, "toast", toast);
  engine::field(r, "toastText", toastText);
}

void SoundKey::start() {
  if (toast) toast->setActive(false);
}

void SoundKey::update() {
  const double now = time().unscaledTimePrecise();
  if (hideAt_ >= 0.0 && now >= hideAt_) {
    hideAt_ = -1.0;
    if (toast) toast->setActive(false);
  }
  if (!input().keyPressed("m") || world().findObjectOfType<SoundControl>()) return;
  const std::optional<bool> on = switchSound(world());
  if (!on) return;
  if (auto* text = need(toastText, "toastText")) text->text = *on ? engine::shown("SOUND ON") : engine::shown("SOUND OFF");
  if (auto* box = need(toast, "toast")) box->setActive(true);
  hideAt_ = now + kToastSeconds;
}

}  // namespace game
