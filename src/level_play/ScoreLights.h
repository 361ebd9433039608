// A row of score lights: the player's five on the kick controller, the opponent's on the
// launcher. Each light holds a state (0 unlit, 1 red, 2 green) and the UI image that shows it.
//
// Contract:
//  - The row belongs to one component (its holder), which reports on its behalf: an index
//    outside the row is warned about naming the holder, the row and the step that asked, and
//    the step is skipped; a light without an image is reported once (Component::warnMissing)
//    and only its state changes.
//  - Painting shows a state's colour and mark on the light's image (lightColour, lightSprite:
//    a goal's tick, a miss's cross, so that the lights read without colour) and leaves the
//    state as it is; reset() puts every light back to unlit: a white disc.
//  - `Light` is a struct with `state()` (int, mutable and const) and `image()` (the
//    Ref<engine::Image>), and reflect(), so the row is authored as a list through items().
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/log/Log.h"

namespace engine {
class Image;
}

namespace game {

// The states a light holds, as they are authored and saved in scenes.
inline constexpr int kLightUnlit = 0;
inline constexpr int kLightRed = 1;
inline constexpr int kLightGreen = 2;

// The colour that shows a state: white, red or green.
glm::vec4 lightColour(int state);
// The sprite that shows a state: a plain disc ("circle"), a disc with a cross ("light_miss")
// or with a tick ("light_goal").
std::string_view lightSprite(int state);

namespace detail {
// Shows `colour` on `image`, or reports `field` empty on `holder`.
void paintImage(engine::Component& holder, const engine::Ref<engine::Image>& image, std::string_view field, int state);
void warnLightOutside(engine::Component& holder, std::string_view row, int index, size_t size, std::string_view what);
}  // namespace detail

template <class Light>
class ScoreLights {
 public:
  // `row` names the lights in warnings ("score light index"); `imageField` names their image
  // field as warnMissing reports it ("colorimage[].indic_image").
  ScoreLights(engine::Component& holder, std::string_view row, std::string_view imageField)
      : holder_(holder), row_(row), imageField_(imageField) {}
  ScoreLights(const ScoreLights&) = delete;
  ScoreLights& operator=(const ScoreLights&) = delete;

  // The authored list.
  std::vector<Light>& items() { return lights_; }
  size_t size() const { return lights_.size(); }
  Light& operator[](size_t i) { return lights_[i]; }
  const Light& operator[](size_t i) const { return lights_[i]; }
  Light& at(size_t i) { return lights_.at(i); }
  const Light& at(size_t i) const { return lights_.at(i); }
  auto begin() { return lights_.begin(); }
  auto end() { return lights_.end(); }
  auto begin() const { return lights_.begin(); }
  auto end() const { return lights_.end(); }

  // The light at `index`, or nullptr when the row has none there (no warning).
  Light* find(int index) {
    if (index < 0 || index >= static_cast<int>(lights_.size())) return nullptr;
    return &lights_[static_cast<size_t>(index)];
  }
  // The light at `index`, or nullptr with a warning that `what` is skipped.
  Light* checked(int index, std::string_view what) {
    Light* light = find(index);
    if (!light) warnOutside(index, what);
    return light;
  }
  void warnOutside(int index, std::string_view what) const {
    detail::warnLightOutside(holder_, row_, index, lights_.size(), what);
  }

  // Shows `state`'s colour and mark on the light's image.
  void paint(Light& light, int state) { detail::paintImage(holder_, light.image(), imageField_, state); }
  // Shows each light's own state, from the first up to `last`, for the states `show` accepts.
  template <class Filter>
  void repaint(int last, Filter show) {
    for (int i = 0; i < static_cast<int>(lights_.size()) && i <= last; ++i) {
      Light& light = lights_[static_cast<size_t>(i)];
      if (light.state() != kLightUnlit && show(light.state())) paint(light, light.state());
    }
  }
  // Every light unlit and white; `logEach`, when given, is written to the debug log before
  // each light.
  void reset(const char* logEach = nullptr) {
    resetStates(logEach);
    paintStates();
  }
  // The first half of reset(): every light's state unlit (logging `logEach` once per light),
  // the images left as they were until paintStates().
  void resetStates(const char* logEach = nullptr) {
    for (Light& light : lights_) {
      if (logEach) engine::logLine(logEach);
      light.state() = kLightUnlit;
    }
  }
  // Every image painted in its light's state.
  void paintStates() {
    for (Light& light : lights_) paint(light, light.state());
  }

 private:
  engine::Component& holder_;
  std::string_view row_;
  std::string_view imageField_;
  std::vector<Light> lights_;
};

}  // namespace game
