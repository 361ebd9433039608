// The menus' UI sprites, registered by registerGameSprites (128 x 128):
//   "lock"       padlock, white to tint (locked level buttons)
//   "cash"       green banknote in its own colours (the cash balance)
//   "sound_on"   speaker with two sound waves, white to tint (the sound switch)
//   "sound_off"  speaker with a cross, white to tint
// Depends on the engine's sprite table (platform/ui/Sprites.h).
#pragma once

namespace game {

void registerMenuSprites();

}  // namespace game
