// Registers the scene components of this folder with the scene loader.
#include "platform/scene/ComponentRegistry.h"

namespace game {

void register_match_flow(engine::ComponentRegistry& registry) {
  (void)registry;  // one registry.add<T>() line per component of this folder
}

}  // namespace game
