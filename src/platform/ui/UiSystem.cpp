// The UI of one World (see UiSystem.h): layout walk, hit tests, click dispatch, pointer
// blocking, the draw list and sprite textures. Depends on the engine core, the input, the
// component registry, the UI components, the generated sprites and the debug log.
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiPreferences.h"

namespace engine {

namespace {

// The systems by World. Each system is owned by its World's phase hook, so it ends with the
// World; the table only holds weak handles and forgets ended ones.
std::unordered_map<const World*, std::weak_ptr<UiSystem>>& systems() {
  // An entry can outlive its World, and a later World may get the same address. The weak handle
  // tells the two apart: `of` takes an entry only if it still locks.
  static std::unordered_map<const World*, std::weak_ptr<UiSystem>> table;
  return table;
}

// The first enabled component of type T (without making a list of them all).
template <class T>
T* enabledComponent(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (!c->alive()) continue;
    // A disabled T does not end the search, so a later enabled one on the same object is still
    // found. Types derived from T match too.
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) return t;
  }
  return nullptr;
}

// Starts at the parent, so a canvas on `o` itself does not count. Disabled canvases do count: a
// canvas below one is still no root.
bool hasCanvasAbove(const GameObject& o) {
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) {
    if (t->gameObject().getComponent<Canvas>()) return true;
  }
  return false;
}

// A canvas drawn as a tree of its own: a root, or one sorted by its own order whose canvases
// above are all enabled (a disabled canvas hides everything below it).
bool drawnOnItsOwn(const Canvas& c) {
  // A canvas without its own order below another one is reached by the walk from that canvas, so
  // listing it here as well would draw it twice.
  if (!c.overrideSorting) return !hasCanvasAbove(c.gameObject());
  for (const Transform* t = c.transform().parent(); t; t = t->parent()) {
    if (const Canvas* above = t->gameObject().getComponent<Canvas>(); above && !above->enabled()) return false;
  }
  return true;
}

// The walk leaves these objects to layout, which lists them as roots of their own. A topmost
// canvas with overrideSorting is not among them, having no canvas above.
bool sortedOnItsOwn(const GameObject& o) {
  const Canvas* c = o.getComponent<Canvas>();
  return c && c->overrideSorting && hasCanvasAbove(o);
}

// The groups above a canvas sorted on its own, as the walk from its root canvas would have
// met them.
struct Groups {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocks = true;
};
Groups groupsAbove(const GameObject& o) {
  Groups g;
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) {
    if (const CanvasGroup* group = enabledComponent<CanvasGroup>(t->gameObject())) {
      // Multiplying and and-ing do not depend on order, so climbing upward gives the same result
      // as the downward walk. Groups of 0.5 and 0.5 make 0.25.
      g.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
      g.interactable = g.interactable && group->interactable;
      g.blocks = g.blocks && group->blocksRaycasts;
    }
  }
  return g;
}

// An object without a RectTransform still needs a place, since its children are laid out against
// it; it gets this fixed layout.
ui::RectLayout layoutOf(const GameObject& o) {
  if (const auto* rt = o.getComponent<RectTransform>()) return rt->layout();
  return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

}  // namespace

// Looks at the alpha of the groups, not at the element's own colour, so a fully transparent Image
// can still catch taps.
bool UiNode::raycastTarget() const {
  if (!groupsBlockRaycasts || alpha <= 0.0f || rect.z <= 0.0f || rect.w <= 0.0f) return false;
  return (image && image->raycastTarget) || (text && text->raycastTarget);
}

UiSystem::UiSystem(World& world) : world_(world) { world_.addPointerBlocker(this); }

// The World is ending when this runs (its hooks own the system): it is not touched.
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::of(World& world) {
  auto& table = systems();
  auto it = table.find(&world);
  if (it != table.end()) {
    if (auto sys = it->second.lock()) return *sys;
  }
  for (auto i = table.begin(); i != table.end();) i = i->second.expired() ? table.erase(i) : std::next(i);
  auto sys = std::make_shared<UiSystem>(world);
  UiSystem* raw = sys.get();
  table[&world] = sys;
  world.addPhaseHook(World::Phase::BeforeUpdate, [sys] {
    sys->dispatchPointer();
    sys->dispatchKeys();
  });
  world.addPhaseHook(World::Phase::AfterUpdate, [raw] { raw->afterUpdate(); });
  return *raw;
}

void UiSystem::addCanvas(Canvas* c) {
  // A second registration of the same canvas would make layout walk its tree twice.
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::removeCanvas(Canvas* c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end()); }

// Steps stay registered and run on every later pass in the order added. One added by a running
// step still runs in that same pass.
void UiSystem::addAfterUpdateStep(std::function<void()> step) { afterUpdate_.push_back(std::move(step)); }

void UiSystem::afterUpdate() {
  // By index, each step copied: a step may add steps.
  for (size_t i = 0; i < afterUpdate_.size(); ++i) {
    // Adding a step may move the vector's storage, so calling the element in place could destroy
    // the function while it runs.
    auto step = afterUpdate_[i];
    step();
  }
}

// --- layout -----------------------------------------------------------------------------

void UiSystem::walk(GameObject& o, const ui::Placement& parent, float alpha, bool interactable, bool blocks,
                    std::vector<UiNode>& out) const {
  // Returning here drops the whole subtree, as does a disabled canvas below.
  if (!o.alive() || !o.activeInHierarchy()) return;
  ui::Placement place;
  if (const Canvas* c = o.getComponent<Canvas>()) {
    if (!c->enabled()) return;
    // A canvas ignores its parent's placement and its own scale, even when nested.
    place = ui::canvasPlacement();
  } else {
    glm::vec3 s = o.transform().localScale();
    place = ui::placeChild(parent, layoutOf(o), {s.x, s.y});
  }
  // The object's own group is applied before its node is stored, so it affects the object as well
  // as what lies below. The three values are passed by copy, which keeps them from leaking to
  // siblings.
  if (const CanvasGroup* g = enabledComponent<CanvasGroup>(o)) {
    alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    interactable = interactable && g->interactable;
    blocks = blocks && g->blocksRaycasts;
  }
  UiNode n;
  n.object = &o;
  n.rect = place.screen();
  n.layoutSize = {place.layout.z, place.layout.w};
  // The absolute value keeps the font size positive when the object is mirrored by a negative
  // scale.
  n.textScale = std::abs(place.map.scale.y);
  n.alpha = alpha;
  n.groupsInteractable = interactable;
  n.groupsBlockRaycasts = blocks;
  n.image = enabledComponent<Image>(o);
  n.text = enabledComponent<Text>(o);
  n.button = enabledComponent<Button>(o);
  // Parents go in before their children and siblings in order, so a later node lies on top.
  // Drawing runs forward through this list and topmostAt runs backward; both depend on this order.
  out.push_back(n);
  for (Transform* child : o.transform().children()) {
    if (sortedOnItsOwn(child->gameObject())) continue;  // drawn in its own place in the order
    walk(child->gameObject(), place, alpha, interactable, blocks, out);
  }
}

// Gathers the canvases that are trees of their own, sorts them from bottom to top and walks each
// into one list. `out` is emptied first, so pointers into its old nodes are no longer valid.
void UiSystem::layout(std::vector<UiNode>& out) const {
  out.clear();
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_) {
    if (c->alive() && c->enabledInScene() && drawnOnItsOwn(*c)) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    // With orders 0, 5 and 0, the two zeros come first by object id and the 5 last, hence on top.
    // The id keeps equal orders from depending on which canvas was enabled first.
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->gameObject().id() < b->gameObject().id();
  });
  for (Canvas* c : roots) {
    // The walk starts at the canvas and would miss the groups above it, so their combined values
    // are handed in as its start.
    const Groups g = groupsAbove(c->gameObject());
    walk(c->gameObject(), ui::canvasPlacement(), g.alpha, g.interactable, g.blocks, out);
  }
}

const UiNode* UiSystem::topmostAt(const std::vector<UiNode>& nodes, glm::vec2 p) const {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (it->raycastTarget() && ui::rectContains(it->rect, p)) return &*it;
  }
  return nullptr;
}

// Climbs from the topmost target to the nearest enabled button, so a tap on a label reaches the
// button around it. `interactable` is not looked at: a switched-off button still takes the tap,
// and nothing beneath it is clicked.
Button* UiSystem::buttonAt(const std::vector<UiNode>& nodes, glm::vec2 p) const {
  const UiNode* top = topmostAt(nodes, p);
  if (!top) return nullptr;
  for (const Transform* t = &top->object->transform(); t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    if (Button* b = enabledComponent<Button>(g)) return b;
    // Tested after the button, so one on the canvas object itself counts, but a tap inside a
    // nested canvas does not reach a button above that canvas.
    if (g.getComponent<Canvas>()) break;
  }
  return nullptr;
}

// Tells whether the button may click at all, not whether the pointer can reach it; callers pair it
// with buttonAt for that. `nodes` must come from a current layout.
bool UiSystem::clickable(const std::vector<UiNode>& nodes, const Button& b) const {
  if (!b.alive() || !b.isActiveAndEnabled() || !b.interactable) return false;
  if (const GameObject* root = world_.input().captureRoot()) {
    bool under = false;  // while the input is captured only the capturing tree's buttons click
    for (const Transform* t = &b.transform(); t && !under; t = t->parent()) under = &t->gameObject() == root;
    if (!under) return false;
  }
  for (const UiNode& n : nodes) {
    if (n.object != &b.gameObject()) continue;
    return n.groupsInteractable && n.groupsBlockRaycasts && n.alpha > 0.0f && n.rect.z > 0.0f && n.rect.w > 0.0f;
  }
  return false;  // not under a shown canvas
}

// Queries within one frame share a layout as long as the structure revision stays the same. A
// change that alters neither number is seen in the next frame. The returned reference is refilled
// by a later rebuild, so it should not be kept.
const std::vector<UiNode>& UiSystem::pointerLayout() const {
  const int frame = world_.time().frameCount();
  const unsigned revision = world_.structureRevision();
  if (!pointerNodesValid_ || frame != pointerFrame_ || revision != pointerRevision_) {
    layout(pointerNodes_);
    pointerNodesValid_ = true;
    pointerFrame_ = frame;
    pointerRevision_ = revision;
  }
  return pointerNodes_;
}

bool UiSystem::blocksPointerAt(const glm::vec2& p) const { return topmostAt(pointerLayout(), p) != nullptr; }

// --- clicks -----------------------------------------------------------------------------

void UiSystem::dispatchKeys() {
  const std::vector<std::string>& keys = world_.input().rawKeysPressed();
  if (keys.empty()) return;
  // Each key's button is found before any is clicked: a click may change the screen (the pause
  // button opens the window whose resume button has the same key).
  std::vector<Ref<Button>> chosen;
  const std::vector<UiNode>& nodes = pointerLayout();
  for (const std::string& key : keys) {
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
      Button* b = n->button;
      if (!b || std::find(b->keys.begin(), b->keys.end(), key) == b->keys.end()) continue;
      if (!clickable(nodes, *b)) continue;
      const glm::vec2 centre{n->rect.x + n->rect.z * 0.5f, n->rect.y + n->rect.w * 0.5f};
      if (buttonAt(nodes, centre) != b) continue;
      chosen.push_back(b->ref<Button>());
      break;
    }
  }
  for (auto& b : chosen) {
    if (Button* button = b.get()) button->click();
  }
}

void UiSystem::dispatchPointer() {
  const Input::RawPointer in = world_.input().raw();
  const bool down = in.down, held = in.held, up = in.up;
  if (!down && !up && !(held && pressed_)) return;
  const std::vector<UiNode>& nodes = pointerLayout();
  const glm::vec2 p = in.position;
  if (down) {
    // Clears a press whose release never arrived, so that the old button does not stay drawn as
    // pressed.
    if (Button* old = pressed_.get()) old->pressed_ = false;
    pressed_.reset();
    Button* b = buttonAt(nodes, p);
    if (b && clickable(nodes, *b)) {
      pressed_ = b->ref<Button>();
      b->pressed_ = true;
    }
  }
  Button* pb = pressed_.get();
  // Either the press hit no clickable button or the button has gone since; the release then does
  // nothing.
  if (!pb) {
    pressed_.reset();
    return;
  }
  // Only the look follows the pointer. Sliding off shows the button released and sliding back
  // shows it pressed again, because the system's own `pressed_` still remembers it.
  if (held) pb->pressed_ = buttonAt(nodes, p) == pb;
  if (up) {
    pb->pressed_ = false;
    pressed_.reset();
    // The click comes last, with the press already cleared, because its handlers may change the
    // scene, the nodes or the button itself.
    if (buttonAt(nodes, p) == pb && clickable(nodes, *pb)) pb->click();
  }
}

void UiSystem::cancelPress() {
  if (Button* b = pressed_.get()) b->pressed_ = false;
  pressed_.reset();
}

// --- drawing ----------------------------------------------------------------------------

void UiSystem::setSpriteTextures(SpriteTextures hook) {
  spriteHook_ = std::move(hook);
  // The kept handles came from the previous hook, so each sprite is uploaded again through the new
  // one when next drawn.
  textures_.clear();
}

render::TextureHandle UiSystem::spriteTexture(const std::string& name, glm::vec2 layoutSize) {
  if (name.empty() || !spriteHook_) return 0;
  if (ui::isPictureName(name)) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    const ui::Picture* pic = ui::picture(name);
    render::TextureHandle tex = pic ? spriteHook_(name, pic->width, pic->height, pic->rgba.data()) : 0;
    textures_[name] = tex;
    // Uploaded: the texture holds the pixels now (a level preview is 384 KB decoded).
    if (tex != 0) ui::forgetPicture(name);
    return tex;
  }
  if (!ui::isKnownSprite(name)) return 0;
  glm::ivec2 size = ui::spriteSize(name, layoutSize);
  std::string key = name + ":" + std::to_string(size.x) + "x" + std::to_string(size.y);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  std::vector<uint8_t> px = ui::generateSprite(name, size.x, size.y);
  render::TextureHandle tex = spriteHook_(name, size.x, size.y, px.data());
  textures_[key] = tex;  // also a failed upload (0): it is not retried every frame
  return tex;
}

void UiSystem::collect(std::vector<render::UiItem>& out) {
  layout(drawNodes_);
  const float playerTextScale = extension<UiPreferences>().textScale;
  for (const UiNode& n : drawNodes_) {
    if (n.alpha <= 0.0f || n.rect.z <= 0.0f || n.rect.w <= 0.0f) continue;
    if (const Image* img = n.image) {
      glm::vec4 color = img->color;
      if (n.button) color *= n.button->currentTint(n.groupsInteractable);
      color.a *= n.alpha;
      float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
      if (color.a > 0.0f && fill > 0.0f) {
        render::UiRect r;
        r.rect = n.rect;
        if (n.button && n.button->isPressed()) r.rect = Button::pressedRect(n.rect);
        r.color = color;
        r.texture = spriteTexture(img->sprite, n.layoutSize);
        r.fill = fill;
        r.fillMethod = img->fillMethodValue();
        out.emplace_back(r);
      }
    }
    if (const Text* txt = n.text) {
      glm::vec4 color = txt->color;
      color.a *= n.alpha;
      if (!txt->text.empty() && color.a > 0.0f && txt->fontSize > 0.0f) {
        render::UiText t;
        t.text = txt->text;
        t.rect = n.rect;
        t.size = txt->fontSize * n.textScale * playerTextScale;
        t.grown = playerTextScale;
        t.color = color;
        t.alignH = txt->alignH();
        t.alignV = txt->alignV();
        t.bold = txt->bold;
        t.wrap = txt->wrap;
        t.shadow = txt->shadow;
        t.translate = txt->translate;
        out.emplace_back(std::move(t));
      }
    }
  }
}

// Adds to `out` without clearing it. A World that has no system yet gets one here.
void collectUi(World& world, std::vector<render::UiItem>& out) { UiSystem::of(world).collect(out); }

void setSpriteTextures(World& world, SpriteTextures hook) { UiSystem::of(world).setSpriteTextures(std::move(hook)); }

void registerUiComponents(ComponentRegistry& registry) {
  registry.add<RectTransform>();
  registry.add<Canvas>();
  registry.add<CanvasGroup>();
  registry.add<Image>();
  registry.add<Text>();
  registry.add<Button>();
  registry.add<ScrollRect>();
  registry.add<Slider>();
}

}  // namespace engine
