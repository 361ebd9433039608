// Layout of user-interface elements: the RectTransform component and the rectangle maths.
// Depends on the engine core (components, transforms) and GLM only.
//
// Units: logical screen pixels, 480 x 800, origin bottom-left (see ScreenElement.h).
// A rect is (x, y, width, height) with (x, y) the bottom-left corner.
//
// Layout rule (see docs/ui.md):
//  - A Canvas spans the whole logical screen.
//  - An element's rect is placed inside its parent's rect: the anchors mark two points of the
//    parent (anchorMin, anchorMax, each 0..1 of the parent's width and height); the element's
//    size is the distance between those points plus `sizeDelta`; its `pivot` (0..1 of its own
//    size) sits at the point between the anchors given by the pivot, moved by
//    `anchoredPosition`.
//  - The object's transform localScale (x, y) scales the element, and everything below it,
//    about its pivot; children are laid out in the unscaled rect and then scaled with it, so a
//    panel that grows from scale 0 to 1 grows with its contents.
//  - An object under a canvas without a RectTransform fills its parent's rect (and still
//    scales about its centre).
//  - The transform's position and rotation are not used by the UI.
#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/ScreenElement.h"

namespace engine {

class GameObject;

namespace ui {

constexpr float kScreenWidth = 480.0f;
constexpr float kScreenHeight = 800.0f;
inline glm::vec4 screenRect() { return {0.0f, 0.0f, kScreenWidth, kScreenHeight}; }

// An affine map from layout space to the screen: screen = offset + scale * p (per axis).
struct UiMap {
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};
  glm::vec2 apply(glm::vec2 p) const { return offset + scale * p; }
};

// Where an element lies: its unscaled layout rect and the map of its (and its ancestors')
// scales to the screen.
struct Placement {
  glm::vec4 layout{0.0f};
  UiMap map;
  // The rect on screen (width and height never negative, even for a mirrored scale).
  glm::vec4 screen() const;
};

// Placement of the whole screen (a canvas).
inline Placement canvasPlacement() { return {screenRect(), {}}; }

// The anchor / pivot / size fields of an element.
struct RectLayout {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
};

// The layout rect of an element inside a parent layout rect (no scale).
glm::vec4 layoutIn(const glm::vec4& parentRect, const RectLayout& r);
// An element placed in its parent's placement, scaled by `scale` about its pivot.
Placement placeChild(const Placement& parent, const RectLayout& r, glm::vec2 scale);
// Whether a point lies in a rect: left and bottom edges inside, right and top edges outside,
// so two rects that share an edge never both hold a point. Empty rects hold nothing.
bool rectContains(const glm::vec4& rect, glm::vec2 p);

}  // namespace ui

// Base of the UI components: each of them answers where its object lies on screen.
class UiComponent : public Component, public ScreenElement {
 public:
  // The object's rect on screen; empty when the object is inactive, is not under a Canvas,
  // or its canvas is disabled, or the rect has no area (e.g. scale 0). Group alpha does not
  // matter here (a faded-out element still has a place).
  std::optional<glm::vec4> screenRect() const override;
};

// Placement of an object's element by its chain of parents up to the nearest Canvas; empty
// when the object is not active under an enabled canvas.
std::optional<ui::Placement> placementOf(const GameObject& object);

class RectTransform : public UiComponent {
  ENGINE_COMPONENT(RectTransform)
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  void reflect(Reflector& r) override;

  ui::RectLayout layout() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
  // Stretches the element over its parent's rect, inset by `inset` pixels on every side.
  void stretch(float inset = 0.0f);
};

}  // namespace engine
