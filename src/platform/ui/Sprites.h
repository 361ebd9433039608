// Generated sprites for UI images: no image files ship with the game; every sprite is drawn
// here into RGBA8 pixels (rows top-first, straight alpha, anti-aliased edges).
// Depends on nothing but the standard library and GLM.
//
// Names (an Image's `sprite` field):
//   ""        plain rectangle (no texture)
//   "round"   rounded rectangle, corner radius a quarter of the shorter side (buttons)
//   "panel"   rounded rectangle with a 12 px corner and a slightly darker 3 px rim (windows)
//   "circle"  filled disc
//   "star"    five-pointed star, point up
//   "coin"    gold coin with a rim and a raised centre
//   "ball"    football: white with black pentagon patches and a thin outline
//   "arrow"   arrow pointing right
// White and grey sprites take the Image colour as their tint; "coin" and "ball" carry their
// own colours (leave the Image white to see them as drawn).
// "round" and "panel" are made at the element's own size (to 4 px steps, at most 512 px on the
// longer side) so that their corners stay round; the others are square, 128 x 128.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::ui {

bool isKnownSprite(std::string_view name);
const std::vector<std::string_view>& spriteNames();
// Texture size for a sprite drawn over an element of `layoutSize` pixels.
glm::ivec2 spriteSize(std::string_view name, glm::vec2 layoutSize);
// w x h RGBA8 pixels of the sprite; empty for "" or an unknown name.
std::vector<uint8_t> generateSprite(std::string_view name, int width, int height);

}  // namespace engine::ui
