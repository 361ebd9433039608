// The slider (see Slider.h): pointer and keys in update(), the focus shared by a World's
// sliders through a UI system extension.
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {

// Which slider of a World has the focus, and the frame it got it (a key that moved the focus
// is not taken again by the slider it went to).
struct SliderFocus {
  SliderFocus(World&, UiSystem&) {}
  Ref<Slider> slider;
  int since = -1;
};

SliderFocus& focusOf(World& world) { return UiSystem::of(world).extension<SliderFocus>(); }

bool isUnder(const GameObject* o, const GameObject& root) {
  for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

}  // namespace

void Slider::reflect(Reflector& r) {
  field(r, "value", value);
  field(r, "step", step);
  field(r, "fill", fill);
  field(r, "handle", handle);
  field(r, "focusMark", focusMark);
  field(r, "onValueChanged", onValueChanged);
  field(r, "onCommit", onCommit);
}

void Slider::start() {
  value = std::clamp(value, 0.0f, 1.0f);
  lastPercent_ = percent();
  show();
}

void Slider::onDisable() {
  held_ = false;
  if (focused()) focusOf(world()).slider = {};
  if (GameObject* mark = focusMark.get()) mark->setActive(false);
}

int Slider::percent() const { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 100.0f)); }

bool Slider::focused() const { return focusOf(world()).slider.get() == this; }

void Slider::focus() {
  SliderFocus& f = focusOf(world());
  Slider* before = f.slider.get();
  f.slider = ref<Slider>();
  f.since = world().time().frameCount();
  if (before && before != this) before->show();
  show();
}

void Slider::setValue(float v) {
  value = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  lastPercent_ = percent();
  show();
}

bool Slider::pressLandsOnTrack(glm::vec2 p) const {
  const auto* rect = gameObject().getComponent<RectTransform>();
  const auto track = rect ? rect->screenRect() : std::nullopt;
  if (!track) return false;
  UiSystem& ui = UiSystem::of(world());
  std::vector<UiNode> nodes;
  ui.layout(nodes);
  const UiNode* top = ui.topmostAt(nodes, p);
  return top && isUnder(top->object, gameObject());
}

void Slider::follow(float screenX) {
  const auto* rect = gameObject().getComponent<RectTransform>();
  const auto track = rect ? rect->screenRect() : std::nullopt;
  if (!track || track->z <= 0.0f) return;
  moveTo((screenX - track->x) / track->z);
}

void Slider::moveTo(float v) {
  value = std::clamp(v, 0.0f, 1.0f);
  show();
  if (percent() != lastPercent_) {
    lastPercent_ = percent();
    run(onValueChanged, "onValueChanged");
  }
}

void Slider::run(const std::vector<ClickCall>& calls, const char* what) {
  PrefStore::Batch oneChange(world().prefs());
  const std::vector<ClickCall> copy = calls;  // a handler may change the handlers
  for (const ClickCall& call : copy) {
    GameObject* target = call.target.get();
    if (!target) {
      warn("Slider on '" + gameObject().name() + "': an " + what + " handler ('" + call.method + "') has no target");
      continue;
    }
    target->sendMessage(call.method, MethodArg(percent()));
  }
}

void Slider::update() {
  Input& in = world().input();
  if (in.getMouseButtonDown() && pressLandsOnTrack(in.pressPosition())) {
    held_ = true;
    focus();
    follow(in.pressPosition().x);
  }
  if (held_) {
    follow(in.mousePosition().x);
    if (!in.getMouseButton()) {
      held_ = false;
      run(onCommit, "onCommit");
    }
  }

  SliderFocus& f = focusOf(world());
  if (f.since == world().time().frameCount()) return;  // the focus came this frame: its key is spent
  if (!focused()) {
    // Tab with no slider focused: the first slider shown takes it.
    if (!f.slider.get() && in.keyPressed("tab")) {
      std::vector<Slider*> all = world().findObjectsOfType<Slider>();
      if (!all.empty() && all.front() == this) focus();
    }
    return;
  }
  if (in.keyPressed("tab")) {
    std::vector<Slider*> all = world().findObjectsOfType<Slider>();
    auto me = std::find(all.begin(), all.end(), this);
    if (me != all.end() && all.size() > 1) (std::next(me) == all.end() ? all.front() : *std::next(me))->focus();
    return;
  }
  const int dir = (in.keyPressed("right") ? 1 : 0) - (in.keyPressed("left") ? 1 : 0);
  if (dir != 0 && !held_) {
    // Steps land on whole steps (0.3, 0.4 ...), whatever the value was dragged to.
    const float steps = std::max(step, 0.01f);
    const float at = value / steps;
    const float next = dir > 0 ? std::floor(at + 1e-3f) + 1.0f : std::ceil(at - 1e-3f) - 1.0f;
    moveTo(next * steps);
    run(onCommit, "onCommit");
  }
}

void Slider::show() {
  const float v = std::clamp(value, 0.0f, 1.0f);
  if (RectTransform* f = fill.get()) f->anchorMax.x = v;
  if (RectTransform* h = handle.get()) h->anchorMin.x = h->anchorMax.x = v;
  if (GameObject* mark = focusMark.get()) {
    const bool on = focused();
    if (mark->activeSelf() != on) mark->setActive(on);
  }
}

}  // namespace engine
