// WATCH AGAIN (see WatchAgain.h). Depends on the engine's scene manager.
#include "match_flow/WatchAgain.h"

#include "platform/scene/SceneManager.h"

namespace game {

void WatchAgain::reflect(engine::Reflector& r) { engine::method(r, "Watch", this, &WatchAgain::Watch); }

void WatchAgain::Watch() { scenes().watchReplay(); }

}  // namespace game
