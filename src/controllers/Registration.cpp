// Registers the scene components of this folder with the scene loader.
#include "controllers/SwitchCamera.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void register_controllers(engine::ComponentRegistry& registry) {
  // one registry.add<T>() line per component of this folder
  registry.add<SwitchCamera>();
}

}  // namespace game
