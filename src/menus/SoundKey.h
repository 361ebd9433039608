// M, the sound key, in every screen that has no sound button (the levels, the menus, the
// training ground): it works the game's one sound switch (switchSound, as the home screen's
// button does, with the same "soundImag"), and a toast says "SOUND OFF" or "SOUND ON" for
// kToastSeconds of unscaled time (so also on a window that holds the game's time).
//
// Contract: each frame whose keys hold "m" (none while an ad holds the input) switches the
// sound once, unless the scene has a SoundControl, whose button takes M itself (the home
// screen: so the key follows that button's rules, none under an open window). A listener
// volume that is neither 0 nor 1 changes nothing and shows no toast.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class SoundKey : public engine::Component {
  ENGINE_COMPONENT(SoundKey)
 public:
  static constexpr double kToastSeconds = 1.5;

  engine::Ref<engine::GameObject> toast;  // authored: the toast's box, hidden
  engine::Ref<engine::Text> toastText;    // authored: its line

  void reflect(engine::Reflector& r) override;
  void start() override;
  void update() override;

 private:
  double hideAt_ = -1.0;  // unscaled time the toast goes, < 0 while hidden
};

}  // namespace game
