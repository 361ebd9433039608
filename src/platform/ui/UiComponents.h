// The user-interface components: Canvas, CanvasGroup, Image, Text and Button.
// Depends on the engine core, the layout (RectTransform.h) and the renderer's plain UI types.
//
// Contract (see docs/ui.md for the scene-file fields):
//  - Fields are public and may be changed by game code at any time; the UI reads them when it
//    dispatches the pointer (the input phase of each frame), when it answers
//    isPointerOverUi(), and when the frame's draw list is collected (collectUi, UiSystem.h).
//  - Text fields that name a choice (alignment, fillMethod, sprite) are texts in scene files;
//    an unknown value is reported once as a warning when the component awakes and then reads
//    as the default.
//  - Colours are linear RGBA 0..1; sizes in logical pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Ref.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Root of a UI tree: spans the whole logical screen. Canvases are drawn by `sortOrder`
// (higher on top; equal orders in creation order). A Canvas below another Canvas is drawn as
// part of its parent's tree and also spans the whole screen, unless it sets `overrideSorting`:
// then it is drawn (and takes the pointer) as a tree of its own at its own `sortOrder`, still
// under the groups and the active state of the objects above it. So a window in a prefab can
// lie over whatever a scene adds to the prefab's canvas after it.
class Canvas : public UiComponent {
  ENGINE_COMPONENT(Canvas)
 public:
  int sortOrder = 0;
  bool overrideSorting = false;

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;
};

// Multiplies the alpha of everything at and below its object by `alpha`; with
// `interactable` false no button below can be clicked; with `blocksRaycasts` false nothing
// below takes the pointer (taps go through to what lies beneath). Groups below groups
// multiply. An element under groups whose alpha multiplies to 0 is not drawn and does not
// take the pointer either (an invisible window does not swallow taps).
class CanvasGroup : public UiComponent {
  ENGINE_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  void reflect(Reflector& r) override;
};

// A coloured rectangle, plain or with a generated sprite (see Sprites.h), optionally partly
// filled. With `raycastTarget` it takes the pointer (blocks taps behind it and makes
// isPointerOverUi() true), even when its colour is fully transparent.
class Image : public UiComponent {
  ENGINE_COMPONENT(Image)
 public:
  glm::vec4 color{1.0f};
  std::string sprite;                     // "" = plain rectangle
  float fillAmount = 1.0f;                // 0..1
  std::string fillMethod = "horizontal";  // "horizontal", "vertical" or "radial"
  bool raycastTarget = true;

  void reflect(Reflector& r) override;
  void awake() override;
  render::FillMethod fillMethodValue() const;
};

// A text in its object's rect.
class Text : public UiComponent {
  ENGINE_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 24.0f;
  glm::vec4 color{1.0f};
  // "<vertical>-<horizontal>": vertical one of top, middle, bottom; horizontal one of left,
  // center, right ("top-left", "middle-center", "bottom-right", ...). One word alone keeps the
  // other axis centred: "center", "left", "top".
  std::string alignment = "center";
  bool bold = false;
  bool wrap = true;            // break lines at the rect's width
  bool raycastTarget = false;  // labels let the pointer through unless asked
  bool shadow = false;         // a soft dark copy under it, down and right: legible over a busy background
  bool translate = true;       // false: shown as written in every language (an advertiser's own words)

  void reflect(Reflector& r) override;
  void awake() override;
  void setText(std::string t) { text = std::move(t); }
  render::AlignH alignH() const;
  render::AlignV alignV() const;
};

// One authored click handler: calls `method` on the components of `target` that have it,
// with `string` when it is not empty, else with `int` (a handler without an argument ignores
// it).
struct ClickCall {
  Ref<GameObject> target;
  std::string method;
  int intArg = 0;
  std::string stringArg;
  void reflect(Reflector& r);
};

// A clickable element. Its look is the Image on the same object, tinted by the state colour;
// it takes the pointer through the raycast targets at or below its object.
class Button : public UiComponent {
  ENGINE_COMPONENT(Button)
 public:
  bool interactable = true;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.68f, 0.68f, 0.68f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::vector<ClickCall> onClick;
  // Keyboard shortcuts ("p", "space": Input's key names): a key clicks the button when a tap at
  // its centre would (isClickableButton); of several such buttons the topmost takes it.
  std::vector<std::string> keys;

  void reflect(Reflector& r) override;
  void awake() override;
  void onDisable() override;

  // Code listeners, called after the authored handlers, in the order added.
  using Listener = std::function<void()>;
  uint64_t addListener(Listener listener);
  void removeListener(uint64_t id);
  void removeAllListeners();

  // Runs every handler now, each as its own callback boundary (the UI calls this on a click).
  // The store writes of all the handlers and listeners are saved together, in one commit
  // (PrefStore::Batch) when the last one has run.
  void click();
  // Visible, interactable, reachable and the topmost target at its centre: a tap at the
  // centre would click it now.
  bool isClickableButton() const override;
  // Whether the pointer holds it down right now (drawn with the pressed colour).
  bool isPressed() const { return pressed_; }
  // The tint the Image is drawn with now, given whether its groups allow interaction.
  glm::vec4 currentTint(bool groupsInteractable) const;
  // While pressed the button's own Image is drawn darker (pressedColor) and pushed in: inset
  // by 4% of its size on every side (at most 4 px), so that the press shows even where the
  // darker colour is close to what lies behind. Its label (a child Text) is drawn as it is,
  // so it stays readable.
  static glm::vec4 pressedRect(const glm::vec4& rect);

 private:
  friend class UiSystem;
  std::vector<std::pair<uint64_t, Listener>> listeners_;
  uint64_t nextListener_ = 1;
  bool pressed_ = false;
};

// Parses an alignment text; false when it is not one (outputs untouched).
bool parseAlignment(std::string_view text, render::AlignH& h, render::AlignV& v);
// Parses a fill method text; false when it is not one.
bool parseFillMethod(std::string_view text, render::FillMethod& m);

}  // namespace engine
