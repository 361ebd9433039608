// The menus' UI sprites, registered by registerGameSprites (128 x 128):
//   "lock"       padlock, white to tint (locked level buttons)
//   "cash"       green banknote in its own colours (the cash balance)
//   "sound_on"   speaker with two sound waves, white to tint (the sound switch)
//   "sound_off"  speaker with a cross, white to tint
//   "bag"        a reward bag's sack, closed: body, neck and frill, white to grey to tint
//   "bag_open"   the sack opened, its mouth dark inside, white to grey to tint
//   "card_back"  the back of a prize card in its own colours: gold rim, striped blue face, a
//                ball in a ring (made at the element's size)
//   "burst"      rays from the centre, fading outwards, white to tint (a bag opening)
// Depends on the engine's sprite table (platform/ui/Sprites.h).
#pragma once

namespace game {

void registerMenuSprites();

}  // namespace game
