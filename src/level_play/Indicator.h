// One of the player's score lights: its state and the UI image that shows it.
#pragma once

#include "platform/core/Reflect.h"

namespace engine {
class Image;
}

namespace game {

struct Indicator {
  int color_int = 0;                       // 0 unlit (white), 1 red, 2 green
  engine::Ref<engine::Image> indic_image;  // the UI image of the light

  void reflect(engine::Reflector& r) {
    engine::field(r, "color_int", color_int);
    engine::field(r, "indic_image", indic_image);
  }
  int& state() { return color_int; }
  int state() const { return color_int; }
  const engine::Ref<engine::Image>& image() const { return indic_image; }
};

}  // namespace game
