// The score lights' sprites, registered by registerGameSprites (128 x 128), so that a light
// tells a goal from a miss by its shape as well as its colour:
//   "light_goal"  a disc with a tick through it, white to tint, the tick near black
//   "light_miss"  a disc with a cross through it, white to tint, the cross near black
// The marks stay dark under any tint (the Image colour multiplies them), so they read on the
// green and the red light alike. Depends on the engine's sprite table (platform/ui/Sprites.h).
#pragma once

namespace game {

void registerLightSprites();

}  // namespace game
