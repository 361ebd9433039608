// One of the player's score lights: its state and the UI image that shows it.
#pragma once

#include "platform/core/Reflect.h"

namespace engine {
class Image;
}

namespace game {

struct Indicator {
  int color_int = 0;                     // 0 unlit (white), 1 red, 2 green
  engine::Ref<engine::Image> indic_image;  // the UI image of the light

  void reflect(engine::Reflector& r) {
    engine::field(r, "color_int", color_int);
    engine::field(r, "indic_image", indic_image);
  }
};

// Paint colours of the lights.
inline constexpr float kRed[4] = {1, 0, 0, 1};
inline constexpr float kGreen[4] = {0, 1, 0, 1};
inline constexpr float kWhite[4] = {1, 1, 1, 1};

}  // namespace game
