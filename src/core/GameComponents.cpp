// The game's scene components by name.
#include "core/GameComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace game {

// Hands one registry to five group functions in turn; they are declared here by hand, not through
// a header, so a new group needs both a declaration and a call below.
void register_level_play(engine::ComponentRegistry& registry);
void register_match_flow(engine::ComponentRegistry& registry);
void register_menus(engine::ComponentRegistry& registry);
void register_ads(engine::ComponentRegistry& registry);
void register_controllers(engine::ComponentRegistry& registry);

void registerGameComponents(engine::ComponentRegistry& registry) {
  register_level_play(registry);
  register_match_flow(registry);
  register_menus(registry);
  register_ads(registry);
  register_controllers(registry);
}

}  // namespace game
