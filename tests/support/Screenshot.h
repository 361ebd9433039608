// A frame of a test's World rendered off-screen (EGL), with pixel access in logical screen
// coordinates (origin bottom-left, like the pointer) and a count of the pixels two frames differ in.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "platform/core/World.h"
#include "platform/present/Presenter.h"

namespace testing_support {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class Screenshot {
 public:
  static constexpr int W = 480, H = 800;

  explicit Screenshot(engine::World& world) {
    if (auto err = engine::renderOffscreen(world, W, H, rgba_)) ADD_FAILURE() << *err;
    if (rgba_.size() != static_cast<size_t>(W) * H * 4) rgba_.assign(static_cast<size_t>(W) * H * 4, 0);
  }

  // The pixel at a logical point (x right, y up); points off the screen read black.
  Rgb at(glm::vec2 p) const {
    const int x = static_cast<int>(p.x), y = H - 1 - static_cast<int>(p.y);
    if (x < 0 || x >= W || y < 0 || y >= H) return {};
    const size_t i = (static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
  }

  // Pixels whose colour differs from the other frame's by more than `tolerance` in a channel,
  // inside the logical rectangle [x0, x1) x [y0, y1).
  int differingPixels(const Screenshot& other, int tolerance = 24, glm::vec2 from = {0, 0}, glm::vec2 to = {W, H}) const {
    int n = 0;
    for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y) {
      for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
        const Rgb a = at({x, y}), b = other.at({x, y});
        if (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance || std::abs(a.b - b.b) > tolerance) ++n;
      }
    }
    return n;
  }

  // Pixels inside the rectangle for which `pred(colour)` holds.
  template <class Pred>
  int count(Pred pred, glm::vec2 from = {0, 0}, glm::vec2 to = {W, H}) const {
    int n = 0;
    for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y)
      for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x)
        if (pred(at({x, y}))) ++n;
    return n;
  }

 private:
  std::vector<uint8_t> rgba_;
};

}  // namespace testing_support
