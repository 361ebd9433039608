// Generated sprites for UI images: no image files ship with the game; every sprite is drawn
// into RGBA8 pixels (rows top-first, straight alpha, anti-aliased edges) from a shading
// function of the pixel's position. Depends on nothing but the standard library and GLM.
//
// Names (an Image's `sprite` field): the engine's shapes below, and those the game adds with
// registerSprite.
//   ""        plain rectangle (no texture)
//   "round"   rounded rectangle, corner radius a quarter of the shorter side (buttons)
//   "panel"   rounded rectangle with a 12 px corner and a slightly darker 3 px rim (windows)
//   "circle"  filled disc
//   "star"    five-pointed star, point up
//   "arrow"   arrow pointing right
// The engine's shapes are white and grey and take the Image colour as their tint.
// "round" and "panel" (and registered sprites sized to their element) are made at the
// element's own size (to 4 px steps, at most 512 px on the longer side) so that their corners
// stay round; the others are square, 128 x 128.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::ui {

// How a named sprite is drawn.
struct SpriteKind {
  // The colour (straight alpha, components 0..1) at `p`: pixels from the sprite's centre, y up,
  // in a sprite of w x h pixels.
  std::function<glm::vec4(glm::vec2 p, float w, float h)> shade;
  bool sizedToElement = false;  // made at the element's size (else 128 x 128)
};
// Adds a sprite name (or replaces the sprite of that name).
void registerSprite(std::string name, SpriteKind kind);

// "" and every sprite name.
bool isKnownSprite(std::string_view name);
// The sprite names, in alphabetical order ("" not among them).
std::vector<std::string> spriteNames();
// Texture size for a sprite drawn over an element of `layoutSize` pixels; 0 x 0 for "" or an
// unknown name.
glm::ivec2 spriteSize(std::string_view name, glm::vec2 layoutSize);
// w x h RGBA8 pixels of the sprite; empty for "" or an unknown name.
std::vector<uint8_t> generateSprite(std::string_view name, int width, int height);

// --- building blocks for shading functions (distances in pixels)

// Signed distance to a simple polygon (negative inside).
float polygonDistance(glm::vec2 p, std::span<const glm::vec2> corners);
// Coverage 0..1 of a shape at a pixel by its signed distance: a one-pixel soft edge.
float spriteCover(float distance);
// `rgb` at alpha `a` composited over `under` (straight alpha).
glm::vec4 spriteBlend(glm::vec4 under, glm::vec3 rgb, float a);
// The radius of the largest round shape in a w x h sprite, a pixel of margin left for the soft edge.
float spriteRadius(float w, float h);

}  // namespace engine::ui
