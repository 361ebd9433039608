// Animators (see Animator.h): authored states, transitions and tweens, advanced once per
// frame by a runner that lives in the World's UI system. Depends on the engine core, the log,
// the component registry, the UI components and the UI system.
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiPreferences.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace anim {

// Leaves out untouched on an unknown name; enter() relies on this to keep its fallback easing.
bool parseEasing(std::string_view text, Easing& out) {
  if (text == "linear") out = Easing::Linear;
  else if (text == "ease-in") out = Easing::EaseIn;
  else if (text == "ease-out") out = Easing::EaseOut;
  else if (text == "ease-in-out") out = Easing::EaseInOut;
  else return false;
  return true;
}

// Maps 0 to 0 and 1 to 1 for each curve. At t = 0.5 ease-in gives 0.125 and ease-out 0.875. The
// halves of ease-in-out meet at 0.5, and 0.25 gives 0.0625.
float ease(Easing e, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (e) {
    case Easing::Linear: return t;
    case Easing::EaseIn: return t * t * t;
    case Easing::EaseOut: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Easing::EaseInOut: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * (1.0f - t) * (1.0f - t) * (1.0f - t);
  }
  return t;
}

void FloatTween::reflect(Reflector& r) {
  field(r, "from", from);
  field(r, "to", to);
}

void VectorTween::reflect(Reflector& r) {
  field(r, "from", from);
  field(r, "to", to);
}

void TweenSpec::reflect(Reflector& r) {
  field(r, "target", target);
  field(r, "position", position);
  field(r, "rotation", rotation);
  field(r, "scale", scale);
  field(r, "opacity", opacity);
  field(r, "easing", easing);
}

void StateSpec::reflect(Reflector& r) {
  field(r, "name", name);
  field(r, "show", show);
  field(r, "hide", hide);
  field(r, "duration", duration);
  field(r, "easing", easing);
  field(r, "tweens", tweens);
  field(r, "next", next);
}

void TransitionSpec::reflect(Reflector& r) {
  field(r, "from", from);
  field(r, "to", to);
  field(r, "trigger", trigger);
  // The member cannot share the field's name, because bool is a C++ keyword.
  field(r, "bool", boolName);
  field(r, "value", value);
}

void ParameterSpec::reflect(Reflector& r) {
  field(r, "name", name);
  field(r, "kind", kind);
  field(r, "value", value);
}

// Runs the enabled animators of one World after the updates of each frame.
class AnimatorRunner {
 public:
  AnimatorRunner(World& world, UiSystem& ui) : world_(world) {
    ui.addAfterUpdateStep([this] { step(); });
  }
  void add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
    // Enabled again during a step: live, and advanced if its turn has not passed.
    if (stepping_) leftInStep_.erase(std::remove(leftInStep_.begin(), leftInStep_.end(), a), leftInStep_.end());
  }
  void remove(Animator* a) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), a), animators_.end());
    if (stepping_) leftInStep_.push_back(a);
  }

 private:
  void step() {
    // The animators as listed before the first runs: an animator's state may show or hide (or
    // end) others. One that leaves the list during the step (disabled, or destroyed, which
    // disables it first) is not touched again unless it came back.
    listed_.assign(animators_.begin(), animators_.end());
    leftInStep_.clear();
    stepping_ = true;
    const float scaled = world_.time().deltaTime();
    const float unscaled = world_.time().unscaledDeltaTime();
    for (Animator* a : listed_) {
      if (!leftInStep_.empty() && std::find(leftInStep_.begin(), leftInStep_.end(), a) != leftInStep_.end()) continue;
      if (!a->alive() || !a->enabledInScene()) continue;
      world_.guarded(*a, "animator", [&] { a->advance(a->unscaled() ? unscaled : scaled); });
    }
    stepping_ = false;
  }

  World& world_;
  std::vector<Animator*> animators_;
  std::vector<Animator*> listed_;      // this step's list, kept between steps for its memory
  std::vector<Animator*> leftInStep_;  // removed since this step's list was made
  bool stepping_ = false;
};

bool onlySeen(const GameObject& o) {
  if (o.components().empty()) return false;  // an empty object marks a place: the game may read it
  for (const auto& c : o.components()) {
    if (!c->onlyDrawn()) return false;
  }
  for (const Transform* child : o.transform().children()) {
    if (!onlySeen(child->gameObject())) return false;
  }
  return true;
}

}  // namespace anim

namespace {

std::string where(const Animator& a) { return "Animator on '" + a.gameObject().name() + "'"; }

// UI objects are placed by their anchored position, which has no depth, so z reads as 0 and
// setPosition() drops it.
glm::vec3 positionOf(GameObject& o) {
  if (auto* rt = o.getComponent<RectTransform>()) return {rt->anchoredPosition, 0.0f};
  return o.transform().localPosition();
}

void setPosition(GameObject& o, const glm::vec3& p) {
  if (auto* rt = o.getComponent<RectTransform>()) {
    rt->anchoredPosition = {p.x, p.y};
  } else {
    o.transform().setLocalPosition(p);
  }
}

bool hasOpacity(GameObject& o) { return o.getComponent<CanvasGroup>() || o.getComponent<Image>() || o.getComponent<Text>(); }

float opacityOf(GameObject& o) {
  if (auto* g = o.getComponent<CanvasGroup>()) return g->alpha;
  if (auto* i = o.getComponent<Image>()) return i->color.a;
  if (auto* t = o.getComponent<Text>()) return t->color.a;
  return 1.0f;
}

// A CanvasGroup takes the fade alone. Without one, an Image and a Text on the same object are both
// set, though opacityOf() reads the Image first.
void setOpacity(GameObject& o, float a) {
  if (auto* g = o.getComponent<CanvasGroup>()) {
    g->alpha = a;
    return;
  }
  if (auto* i = o.getComponent<Image>()) i->color.a = a;
  if (auto* t = o.getComponent<Text>()) t->color.a = a;
}

// A start value: the authored one, component by component, else the current one.
glm::vec3 startOf(const glm::vec3& authored, const glm::vec3& current) {
  // NaN marks a component left unset. An authored (NaN, 20, NaN) over a current (5, 7, 0) gives
  // (5, 20, 0). enter() uses this for end values as well.
  glm::vec3 out = current;
  for (int i = 0; i < 3; ++i) {
    if (!std::isnan(authored[i])) out[i] = authored[i];
  }
  return out;
}

}  // namespace

void Animator::reflect(Reflector& r) {
  field(r, "initial", initial);
  field(r, "updateMode", updateMode);
  field(r, "decorative", decorative);
  field(r, "parameters", parameters);
  field(r, "states", states);
  field(r, "transitions", transitions);
  method(r, "SetTrigger", this, &Animator::SetTrigger);
  method(r, "ResetTrigger", this, &Animator::ResetTrigger);
  method(r, "SetBoolTrue", this, &Animator::SetBoolTrue);
  method(r, "SetBoolFalse", this, &Animator::SetBoolFalse);
  method(r, "Play", this, &Animator::Play);
}

void Animator::awake() {
  UiSystem::of(world()).extension<anim::AnimatorRunner>();
  // Authoring mistakes, reported once.
  const std::string w = where(*this);
  if (updateMode != "scaled" && updateMode != "unscaled") warn(w + ": unknown updateMode '" + updateMode + "', using scaled");
  if (!initial.empty() && indexOf(initial) < 0) warn(w + ": the initial state '" + initial + "' does not exist");
  for (size_t i = 0; i < states.size(); ++i) {
    const auto& s = states[i];
    anim::Easing e;
    if (indexOf(s.name) != static_cast<int>(i)) warn(w + ": the state name '" + s.name + "' is used twice");
    if (!anim::parseEasing(s.easing, e)) warn(w + ": state '" + s.name + "': unknown easing '" + s.easing + "'");
    if (!s.next.empty() && indexOf(s.next) < 0) warn(w + ": state '" + s.name + "': next state '" + s.next + "' does not exist");
    for (const auto& t : s.tweens) {
      if (!t.easing.empty() && !anim::parseEasing(t.easing, e)) {
        warn(w + ": state '" + s.name + "': unknown easing '" + t.easing + "'");
      }
      bool fromOnly =
          (!std::isnan(t.opacity.from) && !t.opacity.active()) || (!std::isnan(t.position.from.x) && !t.position.active()) ||
          (!std::isnan(t.rotation.from.x) && !t.rotation.active()) || (!std::isnan(t.scale.from.x) && !t.scale.active());
      if (fromOnly) warn(w + ": state '" + s.name + "': a tween has a \"from\" but no \"to\"");
    }
  }
  for (const auto& t : transitions) {
    if (t.from != "any" && indexOf(t.from) < 0) warn(w + ": a transition starts from the unknown state '" + t.from + "'");
    if (indexOf(t.to) < 0) warn(w + ": a transition leads to the unknown state '" + t.to + "'");
    if (t.trigger.empty() && t.boolName.empty())
      warn(w + ": a transition to '" + t.to + "' has no trigger or bool; it is never taken");
  }
  for (const auto& p : parameters) {
    if (p.kind != "bool" && p.kind != "trigger") warn(w + ": parameter '" + p.name + "' has the unknown kind '" + p.kind + "'");
  }
}

// Enabling starts afresh: pending triggers are dropped, bools return to their authored values and
// the first state is entered again. An unknown initial name falls back to state 0.
void Animator::onEnable() {
  UiSystem::of(world()).extension<anim::AnimatorRunner>().add(this);
  triggers_.clear();
  bools_.clear();
  for (const auto& p : parameters) {
    if (p.kind == "bool") bools_[p.name] = p.value;
  }
  current_ = -1;
  if (states.empty()) return;
  int start = initial.empty() ? 0 : indexOf(initial);
  enter(start < 0 ? 0 : start, 0.0f);
}

void Animator::onDisable() {
  UiSystem::of(world()).extension<anim::AnimatorRunner>().remove(this);
  live_.clear();
}

// With duplicate names the first one wins, so a later state of that name cannot be reached by
// name.
int Animator::indexOf(std::string_view state) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state) return static_cast<int>(i);
  }
  return -1;
}

bool Animator::usesTrigger(const std::string& name) const {
  return std::any_of(transitions.begin(), transitions.end(), [&](const auto& t) { return t.trigger == name; });
}

// A trigger that no transition names is dropped. The others wait until a transition takes them,
// ResetTrigger() removes them or the animator is enabled again. Setting one twice before it is
// taken counts once.
void Animator::SetTrigger(const std::string& name) {
  if (usesTrigger(name)) triggers_.insert(name);
}

void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

// Accepts names that were not declared as parameters; GetBool() reads a name never set as false.
void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

// Enters at once, without waiting for the next advance(), and restarts the state if it is already
// current. Pending triggers are kept.
void Animator::Play(const std::string& stateName) {
  int i = indexOf(stateName);
  if (i < 0) {
    warn(where(*this) + ": Play: no state '" + stateName + "'");
    return;
  }
  enter(i, 0.0f);
}

// The carry is time already spent in the new state. Objects are shown and hidden before start
// values are read, so changes made by their handlers are picked up. An object in both lists ends
// up hidden.
void Animator::enter(int index, float carry) {
  current_ = index;
  stateTime_ = 0.0f;
  live_.clear();
  // Copies: showing an object may run handlers that change this animator's states.
  const anim::StateSpec s = states[static_cast<size_t>(index)];
  const std::string w = where(*this) + " state '" + s.name + "'";
  for (const auto& o : s.show) {
    if (GameObject* g = o.get()) g->setActive(true);
    else warn(w + ": an object to show is missing");
  }
  for (const auto& o : s.hide) {
    if (GameObject* g = o.get()) g->setActive(false);
    else warn(w + ": an object to hide is missing");
  }
  // An unknown state easing stays linear, and an unknown tween easing keeps the state's.
  anim::Easing stateEasing = anim::Easing::Linear;
  anim::parseEasing(s.easing, stateEasing);
  for (const auto& t : s.tweens) {
    GameObject* g = t.target.get();
    if (!g) {
      warn(w + ": a tween's target is missing");
      continue;
    }
    Live l;
    l.object = g->ref();
    l.easing = stateEasing;
    if (!t.easing.empty()) anim::parseEasing(t.easing, l.easing);
    if (t.position.active()) {
      l.pos = true;
      // The current value is read once, on entry, and the tween then overwrites the property while
      // the state lasts. End components left unset take the value found here, so a "to" with just
      // y set moves y alone when no "from" is given.
      l.pos0 = startOf(t.position.from, positionOf(*g));
      l.pos1 = startOf(t.position.to, positionOf(*g));
    }
    if (t.rotation.active()) {
      l.rot = true;
      // Angles blend as plain numbers and not along the shortest turn: from 350 to 10 the halfway
      // point is 180.
      l.rot0 = startOf(t.rotation.from, g->transform().localEulerAngles());
      l.rot1 = startOf(t.rotation.to, g->transform().localEulerAngles());
    }
    if (t.scale.active()) {
      l.scale = true;
      l.scale0 = startOf(t.scale.from, g->transform().localScale());
      l.scale1 = startOf(t.scale.to, g->transform().localScale());
    }
    if (t.opacity.active()) {
      if (!hasOpacity(*g)) {
        warn(w + ": '" + g->name() + "' has no CanvasGroup, Image or Text to fade");
      } else {
        l.alpha = true;
        l.alpha0 = std::isnan(t.opacity.from) ? opacityOf(*g) : t.opacity.from;
        l.alpha1 = t.opacity.to;
      }
    }
    live_.push_back(std::move(l));
  }
  // Applied straight away, so the object takes its start values before the next advance() and does
  // not linger in its old pose.
  stateTime_ = carry;
  applyTweens();
}

void Animator::applyTweens() {
  if (current_ < 0 || live_.empty()) return;
  const float duration = states[static_cast<size_t>(current_)].duration;
  const float t = duration > 0.0f ? std::clamp(stateTime_ / duration, 0.0f, 1.0f) : 1.0f;
  const bool drawn = world().framesDrawn();
  const bool still = decorative && uiPreferences(world()).reduceMotion;
  for (Live& l : live_) {
    GameObject* g = l.object.get();
    if (!g) continue;
    if (!drawn && onlySeen(l, *g)) continue;
    const float k = anim::ease(l.easing, t);
    const float move = still ? 1.0f : k;  // less motion: where the motion would end
    if (l.pos) setPosition(*g, l.pos0 + (l.pos1 - l.pos0) * move);
    if (l.rot) g->transform().setLocalEulerAngles(l.rot0 + (l.rot1 - l.rot0) * move);
    if (l.scale) g->transform().setLocalScale(l.scale0 + (l.scale1 - l.scale0) * move);
    if (l.alpha) setOpacity(*g, l.alpha0 + (l.alpha1 - l.alpha0) * k);
  }
}

bool Animator::onlySeen(Live& l, const GameObject& target) const {
  const unsigned revision = world().structureRevision();
  if (!l.seenChecked || l.seenRevision != revision) {
    l.seen = !l.alpha && anim::onlySeen(target);
    l.seenChecked = true;
    l.seenRevision = revision;
  }
  return l.seen;
}

void Animator::advance(float dt) {
  if (current_ < 0 || states.empty()) return;
  stateTime_ += std::max(0.0f, dt);
  applyTweens();
  for (int changes = 0; changes < 8 && current_ >= 0; ++changes) {
    const std::string& here = states[static_cast<size_t>(current_)].name;
    const anim::TransitionSpec* taken = nullptr;
    int target = -1;
    for (int pass = 0; pass < 2 && !taken; ++pass) {
      for (const auto& tr : transitions) {
        // The conditions first: with no trigger set (most frames) they rule most transitions
        // out before their states' names are compared.
        if (tr.trigger.empty() && tr.boolName.empty()) continue;
        if (!tr.trigger.empty() && (triggers_.empty() || !triggers_.count(tr.trigger))) continue;
        if (!tr.boolName.empty() && GetBool(tr.boolName) != tr.value) continue;
        if (pass == 0 ? tr.from != "any" : tr.from != here) continue;
        int to = indexOf(tr.to);
        if (to < 0) continue;
        if (to == current_ && tr.trigger.empty()) continue;
        taken = &tr;
        target = to;
        break;
      }
    }
    if (taken) {
      if (!taken->trigger.empty()) triggers_.erase(taken->trigger);
      enter(target, 0.0f);
      continue;
    }
    const anim::StateSpec& s = states[static_cast<size_t>(current_)];
    if (!s.next.empty() && stateTime_ >= s.duration) {
      int n = indexOf(s.next);
      if (n < 0) break;
      enter(n, stateTime_ - s.duration);
      continue;
    }
    break;
  }
}

void registerAnimatorComponents(ComponentRegistry& registry) { registry.add<Animator>(); }

}  // namespace engine
