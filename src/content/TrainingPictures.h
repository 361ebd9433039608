// The pictures of the training list, one per mini-game, drawn like the other generated sprites:
// a lawn under a sky with a goal and the mini-game's motif. Image `sprite` names:
//   "training curve", "training targets", "training duel", "training flick",
//   "training throw", "training fling"
// Sized to their element. Depends on the engine's sprite table (platform/ui/Sprites.h).
#pragma once

namespace game {

void registerTrainingPictures();

}  // namespace game
