// The game's scene components by name.
#include "core/GameComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
  (void)registry;  // The game's components are added here as they are built.
}

}  // namespace game
