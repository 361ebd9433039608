// Everything the game draws and plays by name: its meshes, textures, UI sprites and sound
// clips, registered with the engine's tables of named content. Scene files name them (a
// MeshRenderer's "mesh", an Image's "sprite", an AudioSource's "clip").
#pragma once

namespace game {

// Registers all of the game's content; later calls do nothing.
void registerGameContent();

}  // namespace game
