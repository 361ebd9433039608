// Registers every scene component of the game with the scene loader.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {
void registerGameComponents(engine::ComponentRegistry& registry);
}  // namespace game
