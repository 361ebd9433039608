// The `football` executable: registers the engine's and the game's scene components and hands
// the command line to the runner (src/platform/runner/Runner.h, docs/runner.md).
#include "core/GameComponents.h"
#include "platform/present/Presenter.h"
#include "platform/runner/Runner.h"
#include "platform/scene/ComponentRegistry.h"

int main(int argc, char** argv) {
  engine::ComponentRegistry registry;
  engine::registerEngineComponents(registry);
  game::registerGameComponents(registry);
  engine::RunHooks hooks;
  hooks.builtInScenesDir = FOOTBALL_SCENES_DIR;
  engine::addPresentationHooks(hooks);
  return engine::run(argc, argv, registry, hooks);
}
