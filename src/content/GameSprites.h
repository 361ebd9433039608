// The game's UI sprites, for an Image's `sprite` field once registerGameSprites has run. They
// carry their own colours (leave the Image white to see them as drawn); 128 x 128.
//   "coin"  gold coin with a rim and a raised centre
//   "ball"  football: white with black pentagon patches and a thin outline
//   "ball_gold", "ball_blue", "ball_flame", "ball_galaxy", "ball_beach", "ball_neon": the same
//           football with its white panels in that shop ball's colour
// and the menus' sprites (content/MenuSprites.h) and the score lights' (content/LightSprites.h).
// Depends on the engine's sprite table (platform/ui/Sprites.h).
#pragma once

namespace game {

void registerGameSprites();

}  // namespace game
