// Registers the scene components of this folder with the scene loader.
#include "ads/WatchVideoButton.h"
#include "ads/ZetrovaSdk.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void register_ads(engine::ComponentRegistry& registry) {
  registry.add<ZetrovaSdk>();
  registry.add<WatchVideoButton>();
}

}  // namespace game
