// The `football` executable: registers the engine's and the game's scene components and the
// game's content, gives the runner the game's identity, and hands it the command line
// (src/platform/runner/Runner.h, docs/runner.md).
#include "content/GameContent.h"
#include "core/GameComponents.h"
#include "core/GameInfo.h"
#include "core/LevelCatalogue.h"
#include "core/Settings.h"
#include "platform/present/Presenter.h"
#include "platform/runner/EntryPoint.h"
#include "platform/runner/Runner.h"
#include "platform/scene/ComponentRegistry.h"

int main(int argc, char** argv) {
  engine::ComponentRegistry registry;
  engine::registerEngineComponents(registry);
  game::registerGameComponents(registry);
  game::registerGameContent();
  engine::RunHooks hooks;
  hooks.app = game::gameIdentity();
  hooks.app.version = FOOTBALL_VERSION;
  hooks.builtInScenesDir = FOOTBALL_SCENES_DIR;
  hooks.isLevelScene = [](const std::string& scene) { return game::isLevelScene(scene); };
  engine::addPresentationHooks(hooks);
  // The player's settings (volumes, text size, motion, language) hold from the first frame.
  hooks.beforeStart = [present = hooks.beforeStart](engine::World& world, bool headless) {
    if (present) present(world, headless);
    game::applySettings(world);
  };
  return engine::run(argc, argv, registry, hooks);
}
