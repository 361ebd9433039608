#pragma once
namespace game {
// Short name of the game, used for the per-user data folder.
const char* gameName();
}  // namespace game
