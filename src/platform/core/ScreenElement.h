// Something that occupies a rectangle of the logical screen (a user-interface element).
// The scripted input of the runner aims at its centre; buttons say whether a tap would click.
#pragma once

#include <optional>

#include <glm/vec4.hpp>

namespace engine {

class ScreenElement {
 public:
  virtual ~ScreenElement() = default;
  // x, y (bottom-left corner), width, height in logical pixels; empty when not on screen.
  virtual std::optional<glm::vec4> screenRect() const = 0;
  // Whether a tap at the centre would click it now (a visible, interactable button).
  virtual bool isClickableButton() const { return false; }
};

}  // namespace engine
