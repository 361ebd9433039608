// Registers the scene components of this folder with the scene loader.
#include "controllers/ClothNet.h"
#include "controllers/SwitchCamera.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void register_controllers(engine::ComponentRegistry& registry) {
  // one registry.add<T>() line per component of this folder
  registry.add<SwitchCamera>();
  registry.add<ClothNet>();
}

}  // namespace game
