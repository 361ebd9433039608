// The game's own advertisement for the test ad network's card: the game's name, a line, the
// install button and a picture of a kick at a level's goal.
#pragma once

namespace game {

// Sets the card of every ad the test ad network shows (engine::setAdCreative).
void registerGameAdCreative();

}  // namespace game
