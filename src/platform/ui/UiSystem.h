// The user interface of one World: its canvases, the pointer dispatch to buttons, the
// pointer blocker behind world.isPointerOverUi(), and the frame's UI draw list.
// Depends on the engine core, the input, the UI components and the generated sprites.
//
// When things run:
//  - The system of a World is made the first time a UI component (or an Animator) awakes in
//    it, or by UiSystem::of / collectUi. It adds itself to the World as a pointer blocker and
//    adds two phase hooks: BeforeUpdate (the click dispatch, in the frame's input phase, after
//    the input of the frame has been applied) and AfterUpdate (the steps added with
//    addAfterUpdateStep: the animators). It lives as long as the World.
//  - Click rule: a button is clicked when the primary pointer goes down over it and comes up
//    over it, where "over it" means the topmost raycast target under the pointer is the button's
//    object or lies below it (the nearest enabled Button above the target takes the tap), and
//    the button is enabled, active, interactable, under no CanvasGroup that is not interactable,
//    does not block raycasts, or has alpha 0. The handlers run inside the dispatch, each as a
//    callback boundary.
//  - Key rule: after the pointer's dispatch, each key of the frame clicks the topmost button
//    that lists it in Button::keys and that a tap at its own centre would click now (so a
//    button under an open window, or outside a capturing ad, takes no key). The buttons are
//    chosen for all the frame's keys first, then clicked; a key no button lists does nothing.
//  - The layout is computed once a frame for the pointer (the click dispatch and every
//    isPointerOverUi() of the frame share it), and again whenever the scene's structure changes
//    (World::structureRevision: an object shown, hidden, made, destroyed or moved in the
//    hierarchy, a component added, enabled or disabled). A UI field that game code changes
//    (anchors, a group's alpha) is seen by the pointer from the next frame on; the draw list is
//    always laid out afresh at the end of the frame, so what is shown is never late.
//  - Draw and hit order: canvases by sortOrder (then creation order); inside a canvas, depth
//    first, a parent before its children, siblings in order; an object's Image before its
//    Text. A nested canvas with overrideSorting leaves its parent's tree and takes its own
//    place among the canvases by its sortOrder. What is drawn later lies on top and takes the
//    pointer first.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiComponents.h"

namespace engine {

// Uploads a generated sprite (w x h RGBA8 pixels, rows top-first) and returns its texture.
using SpriteTextures =
    std::function<render::TextureHandle(std::string_view name, int width, int height, const uint8_t* rgbaTopFirst)>;

// One element of the UI as laid out now, in draw order.
struct UiNode {
  GameObject* object = nullptr;
  glm::vec4 rect{0.0f};        // on screen
  glm::vec2 layoutSize{0.0f};  // unscaled size (sprites are made for it)
  float textScale = 1.0f;      // scale of the font size
  float alpha = 1.0f;          // product of the groups' alpha at and above the object
  bool groupsInteractable = true;
  bool groupsBlockRaycasts = true;
  Image* image = nullptr;  // enabled ones only
  Text* text = nullptr;
  Button* button = nullptr;
  bool raycastTarget() const;  // takes the pointer
};

class UiSystem final : public PointerBlocker {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The system of a World, made on first use.
  static UiSystem& of(World& world);

  // The UI as laid out now, in draw order (rebuilt on every call).
  void layout(std::vector<UiNode>& out) const;
  // The layout the pointer uses this frame (see the header comment), kept until the next frame
  // or the next change of the scene's structure.
  const std::vector<UiNode>& pointerLayout() const;
  // The topmost raycast target at a screen point, or null.
  const UiNode* topmostAt(const std::vector<UiNode>& nodes, glm::vec2 p) const;
  // The button a tap at `p` would reach (the nearest enabled Button at or above the topmost
  // target), clickable or not; null when none.
  Button* buttonAt(const std::vector<UiNode>& nodes, glm::vec2 p) const;
  // Whether `b` may be clicked now according to the laid-out nodes.
  bool clickable(const std::vector<UiNode>& nodes, const Button& b) const;

  // Forgets the press in progress: its release clicks nothing (a list that starts scrolling
  // under the finger takes the gesture over from the button it went down on).
  void cancelPress();

  // PointerBlocker: over a shown raycast target.
  bool blocksPointerAt(const glm::vec2& screenPoint) const override;

  // Appends the draw list of all visible UI, in order.
  void collect(std::vector<render::UiItem>& out);

  // Sets the upload hook for sprites (clears textures made through an earlier hook).
  void setSpriteTextures(SpriteTextures hook);
  // The texture of a sprite made for a layout size (0 for "" or without a hook).
  render::TextureHandle spriteTexture(const std::string& name, glm::vec2 layoutSize);

  // A step run each frame in the AfterUpdate phase, in the order added.
  void addAfterUpdateStep(std::function<void()> step);

  // Per-world helpers of other UI modules (the animators), made on first use and kept as
  // long as the system: T must be constructible from (World&, UiSystem&).
  template <class T>
  T& extension() {
    auto it = extensions_.find(std::type_index(typeid(T)));
    if (it == extensions_.end()) {
      auto p = std::make_shared<T>(world_, *this);
      it = extensions_.emplace(std::type_index(typeid(T)), std::shared_ptr<void>(p)).first;
    }
    return *static_cast<T*>(it->second.get());
  }

  World& world() const { return world_; }

  // Canvas registration (Canvas::onEnable / onDisable).
  void addCanvas(Canvas* c);
  void removeCanvas(Canvas* c);

 private:
  void dispatchPointer();
  // The frame's keys to the buttons that list them (Button::keys).
  void dispatchKeys();
  void afterUpdate();
  void walk(GameObject& o, const ui::Placement& parent, float alpha, bool interactable, bool blocks,
            std::vector<UiNode>& out) const;

  World& world_;
  std::vector<Canvas*> canvases_;
  Ref<Button> pressed_;
  SpriteTextures spriteHook_;
  std::map<std::string, render::TextureHandle> textures_;
  std::vector<std::function<void()>> afterUpdate_;
  std::map<std::type_index, std::shared_ptr<void>> extensions_;
  // The pointer's layout and what it was made for: the frame and the structure revision.
  mutable std::vector<UiNode> pointerNodes_;
  mutable bool pointerNodesValid_ = false;
  mutable int pointerFrame_ = 0;
  mutable unsigned pointerRevision_ = 0;
  std::vector<UiNode> drawNodes_;
};

// The draw list of all visible UI of the world, appended to `out` in order: images as
// UiRect (colour x button tint x group alpha, sprite texture, fill), texts as UiText.
void collectUi(World& world, std::vector<render::UiItem>& out);
// Sets the sprite upload hook of the world's UI (see SpriteTextures).
void setSpriteTextures(World& world, SpriteTextures hook);

class ComponentRegistry;
// Adds RectTransform, Canvas, CanvasGroup, Image, Text and Button to a registry.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
