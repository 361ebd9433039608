// The UI components (see UiComponents.h): their fields, choices read from text, and the
// button's handlers. Depends on the engine core, the log, the UI system and
// the generated sprites (names).
#include "platform/ui/UiComponents.h"

#include <algorithm>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {

// Builds the start of a warning, such as "Image on 'Logo'", so that the log names both the kind of
// component and the object that carries it.
std::string where(const Component& c) { return std::string(c.typeName()) + " on '" + c.gameObject().name() + "'"; }

}  // namespace

// Splits the text at hyphens, underscores and spaces and gathers each axis in an optional, which
// tells a repeated axis from a missing one. The outputs are written only once the whole text has
// passed. "top-left" gives Top and Left, "left" alone gives Left and Middle, and "left-right"
// fails because both words are horizontal.
bool parseAlignment(std::string_view text, render::AlignH& h, render::AlignV& v) {
  // Up to two words: at most one horizontal (left, center, right) and one vertical (top,
  // middle, bottom); a missing axis is centred.
  std::optional<render::AlignH> hh;
  std::optional<render::AlignV> vv;
  int words = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find_first_of("- _", i);
    if (j == std::string_view::npos) j = text.size();
    std::string_view w = text.substr(i, j - i);
    i = j + 1;
    // Doubled, leading or trailing separators yield empty words that do not count toward the two,
    // so "top--left" reads like "top-left".
    if (w.empty()) continue;
    if (++words > 2) return false;
    bool isH = w == "left" || w == "center" || w == "centre" || w == "right";
    bool isV = w == "top" || w == "middle" || w == "bottom";
    // "center" belongs to the horizontal axis only and "middle" to the vertical one, so
    // "middle-center" passes while "center-center" fails.
    if ((isH && hh) || (isV && vv) || (!isH && !isV)) return false;
    if (w == "left") hh = render::AlignH::Left;
    else if (w == "right") hh = render::AlignH::Right;
    else if (isH) hh = render::AlignH::Center;
    else if (w == "top") vv = render::AlignV::Top;
    else if (w == "bottom") vv = render::AlignV::Bottom;
    else vv = render::AlignV::Middle;
  }
  if (words == 0) return false;
  h = hh.value_or(render::AlignH::Center);
  v = vv.value_or(render::AlignV::Middle);
  return true;
}

// The match is exact, and an unknown text leaves `m` as it was; fillMethodValue relies on that for
// its default.
bool parseFillMethod(std::string_view text, render::FillMethod& m) {
  if (text == "horizontal") m = render::FillMethod::Horizontal;
  else if (text == "vertical") m = render::FillMethod::Vertical;
  else if (text == "radial") m = render::FillMethod::Radial360;
  else return false;
  return true;
}

// --- Canvas, CanvasGroup ----------------------------------------------------------------

void Canvas::reflect(Reflector& r) {
  field(r, "sortOrder", sortOrder);
  field(r, "overrideSorting", overrideSorting);
}
// The system keeps the bare pointer, so onDisable has to take it out again before the canvas goes
// away.
void Canvas::onEnable() { UiSystem::of(world()).addCanvas(this); }
void Canvas::onDisable() { UiSystem::of(world()).removeCanvas(this); }

void CanvasGroup::reflect(Reflector& r) {
  field(r, "alpha", alpha);
  field(r, "interactable", interactable);
  field(r, "blocksRaycasts", blocksRaycasts);
}

// --- Image ------------------------------------------------------------------------------

void Image::reflect(Reflector& r) {
  field(r, "color", color);
  field(r, "sprite", sprite);
  field(r, "fillAmount", fillAmount);
  field(r, "fillMethod", fillMethod);
  field(r, "raycastTarget", raycastTarget);
}

void Image::awake() {
  UiSystem::of(world());
  if (!ui::isKnownSprite(sprite) && !ui::isPictureName(sprite))
    warn(where(*this) + ": unknown sprite '" + sprite + "', drawn as a plain rectangle");
  render::FillMethod m;
  if (!parseFillMethod(fillMethod, m)) warn(where(*this) + ": unknown fillMethod '" + fillMethod + "', using horizontal");
}

// Parses on each call instead of keeping a result, so a text changed by game code counts from the
// next collected frame.
render::FillMethod Image::fillMethodValue() const {
  render::FillMethod m = render::FillMethod::Horizontal;
  parseFillMethod(fillMethod, m);
  return m;
}

// --- Text -------------------------------------------------------------------------------

void Text::reflect(Reflector& r) {
  field(r, "text", text);
  field(r, "fontSize", fontSize);
  field(r, "color", color);
  field(r, "alignment", alignment);
  field(r, "bold", bold);
  field(r, "wrap", wrap);
  field(r, "shadow", shadow);
  field(r, "translate", translate);
  field(r, "raycastTarget", raycastTarget);
}

void Text::awake() {
  UiSystem::of(world());
  render::AlignH h;
  render::AlignV v;
  if (!parseAlignment(alignment, h, v)) warn(where(*this) + ": unknown alignment '" + alignment + "', using center");
}

render::AlignH Text::alignH() const {
  // Both axes need a start value, because a failed parse writes neither.
  render::AlignH h = render::AlignH::Center;
  render::AlignV v = render::AlignV::Middle;
  parseAlignment(alignment, h, v);
  return h;
}

render::AlignV Text::alignV() const {
  render::AlignH h = render::AlignH::Center;
  render::AlignV v = render::AlignV::Middle;
  parseAlignment(alignment, h, v);
  return v;
}

// --- Button -----------------------------------------------------------------------------

void ClickCall::reflect(Reflector& r) {
  field(r, "target", target);
  field(r, "method", method);
  field(r, "int", intArg);
  field(r, "string", stringArg);
}

void Button::reflect(Reflector& r) {
  field(r, "interactable", interactable);
  field(r, "normalColor", normalColor);
  field(r, "pressedColor", pressedColor);
  field(r, "disabledColor", disabledColor);
  field(r, "onClick", onClick);
  field(r, "keys", keys);
  method(r, "Click", this, &Button::click);
}

void Button::awake() { UiSystem::of(world()); }
void Button::onDisable() { pressed_ = false; }

// Ids start at 1 and only count up, so the id of a removed listener is not handed out again and
// removing it twice does no harm.
uint64_t Button::addListener(Listener listener) {
  uint64_t id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Button::removeListener(uint64_t id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

void Button::removeAllListeners() { listeners_.clear(); }

void Button::click() {
  // One click is one change for the player: the store writes of all its handlers (the win
  // window's NEXT pays coins and opens a level through two of them) are saved in one commit.
  PrefStore::Batch oneChange(world().prefs());
  // Copies: a handler may change the handlers.
  std::vector<ClickCall> calls = onClick;
  for (const ClickCall& call : calls) {
    GameObject* target = call.target.get();
    if (!target) {
      warn(where(*this) + ": an onClick handler ('" + call.method + "') has no target");
      continue;
    }
    bool found = std::any_of(target->components().begin(), target->components().end(),
                             [&](const auto& c) { return c->alive() && c->hasMethod(call.method); });
    if (!found) {
      warn(where(*this) + ": onClick method '" + call.method + "' not found on '" + target->name() + "'");
      continue;
    }
    MethodArg arg = call.stringArg.empty() ? MethodArg(call.intArg) : MethodArg(call.stringArg);
    target->sendMessage(call.method, arg, false);
  }
  auto listeners = listeners_;
  for (auto& [id, fn] : listeners) {
    if (fn) world().guarded(*this, "onClick", fn);
  }
}

// Disabled wins over pressed: a button switched off while held down shows the disabled colour at
// once.
glm::vec4 Button::currentTint(bool groupsInteractable) const {
  if (!interactable || !groupsInteractable) return disabledColor;
  if (pressed_) return pressedColor;
  return normalColor;
}

// A rect is x, y, width, height. For 200 x 50 the inset is min(4, 8) = 4 across and min(4, 2) = 2
// down, which leaves 192 x 46 around the same centre.
glm::vec4 Button::pressedRect(const glm::vec4& rect) {
  const float dx = std::min(4.0f, rect.z * 0.04f), dy = std::min(4.0f, rect.w * 0.04f);
  return {rect.x + dx, rect.y + dy, rect.z - 2.0f * dx, rect.w - 2.0f * dy};
}

// Makes a fresh layout instead of using the one kept for the pointer, so changes made earlier in
// the same frame count. It costs a full walk per call.
bool Button::isClickableButton() const {
  if (!alive() || !isActiveAndEnabled()) return false;
  UiSystem& ui = UiSystem::of(world());
  std::vector<UiNode> nodes;
  ui.layout(nodes);
  if (!ui.clickable(nodes, *this)) return false;
  auto rect = screenRect();
  if (!rect) return false;
  glm::vec2 centre{rect->x + rect->z * 0.5f, rect->y + rect->w * 0.5f};
  // An element lying over the centre makes this false even if the button's edges are free. The
  // button's own label does not, because buttonAt climbs from it to the button.
  return ui.buttonAt(nodes, centre) == this;
}

}  // namespace engine
