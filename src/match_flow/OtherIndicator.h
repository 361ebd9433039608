// One of the opponent's score lights in a shoot-out series: its state and the UI image that
// shows it. The launcher (BallLauncher::other_colorimage) holds one per attempt of a series.
#pragma once

#include "platform/core/Reflect.h"

namespace engine {
class Image;
}

namespace game {

struct OtherIndicator {
  int other_color_int = 0;                       // 0 not yet decided (white), 1 red, 2 green
  engine::Ref<engine::Image> other_indic_image;  // the UI image of the light

  void reflect(engine::Reflector& r) {
    engine::field(r, "other_color_int", other_color_int);
    engine::field(r, "other_indic_image", other_indic_image);
  }
  int& state() { return other_color_int; }
  int state() const { return other_color_int; }
  const engine::Ref<engine::Image>& image() const { return other_indic_image; }
};

}  // namespace game
