// WATCH AGAIN on the win window: the level just won, played back from its replay file
// (docs/replays.md). The button's Watch() asks the engine's scene manager for it; the game's
// own run goes on unchanged behind the playback.
#pragma once

#include "platform/core/Component.h"

namespace game {

class WatchAgain : public engine::Component {
  ENGINE_COMPONENT(WatchAgain)
 public:
  void reflect(engine::Reflector& r) override;
  void Watch();
};

}  // namespace game
