// TextMesh: text standing in the world (labels on boards, floating scores). Depends on the
// engine core, the debug log and, to measure text for anchors other than "center", the
// renderer's CPU text rasterizer (SDL2_ttf, no GL).
//
// Contract:
//  - The text lies on its object's local XY plane, reading along +X with +Y up (so it reads
//    correctly from a camera that looks along +Z at it), seen from both sides and reading the
//    right way round from either (from behind it is drawn mirrored), scaled with the transform. `height` is the height of one line in metres; '\n' starts a new line.
//  - `anchor` is the point of the text's box placed at the object's origin: "center",
//    "left", "right", "top", "bottom", "top left", "top right", "bottom left",
//    "bottom right" ("left" = the middle of the left edge). Another name is warned about once
//    and read as "center". Lines are centred on one another.
//  - `backing`, when not transparent, is a plate a little larger than the text's box drawn
//    under it in the same plane: what keeps a text legible over a busy or pale scene.
//  - Drawn while enabled on an active object. Text sizes are measured with the game's font at
//    the renderer's 3D text size; without the font an estimate (0.6 line heights a character)
//    stands in.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

class TextMesh : public Component {
  ENGINE_COMPONENT(TextMesh)
 public:
  bool onlyDrawn() const override { return true; }
  std::string text;
  float height = 0.5f;  // metres per line
  glm::vec4 color{1.0f};
  bool bold = false;
  std::string anchor = "center";
  glm::vec4 backing{0.0f};  // a plate behind the text in this colour (times the text's alpha); alpha 0: none

  void reflect(Reflector& r) override;

  // Local offset of the text's centre from the object's origin, in metres before the
  // transform's scale, for the current text and anchor ((0, 0) for "center").
  glm::vec2 anchorOffset();

 private:
  std::string measuredText_;
  bool measuredBold_ = false;
  bool measured_ = false;
  glm::vec2 extent_{0.0f};  // width, height in line heights
  std::string warnedAnchor_;
};

// Width and height of a text in units of its line height, as the renderer draws it.
glm::vec2 measureText3D(const std::string& text, bool bold);

}  // namespace engine
