// The game's identity (see GameInfo.h).
#include "core/GameInfo.h"

namespace game {

engine::AppIdentity gameIdentity() {
  engine::AppIdentity app;
  app.name = "football";
  app.windowTitle = "Football";
  app.scenesDirVariable = "FOOTBALL_SCENES_DIR";
  return app;
}

}  // namespace game
