// Animators: small state machines, authored in scene files, that show and hide objects and
// tween their local position, rotation, scale and opacity (windows that open and close, pulsing
// buttons, banners that slide in).
// Depends on the engine core, the log and the UI components (opacity, anchored positions) and
// the UI system (which runs the animators each frame).
//
// When things run:
//  - Every enabled Animator on an active object advances once per frame in the World's
//    AfterUpdate phase (after every update, before routines), by the frame's deltaTime
//    (updateMode "scaled", the default) or unscaledDeltaTime ("unscaled": runs while the time
//    scale is 0, e.g. a pause window). Each advance is a callback boundary.
//  - Entering a state (the initial state when the Animator is enabled, or through a
//    transition) first shows, then hides its listed objects, takes the current value of every
//    tween that has no "from", and sets every tween to its start value.
//  - An advance: the state's time grows by dt and its tweens are set for that time; then the
//    first transition whose conditions hold is taken (transitions from any state before those
//    of the current state, each list in authored order), consuming its trigger; otherwise, once
//    the state's time reaches its duration, a state with `next` moves on to it (the time past
//    the duration is carried into the next state). At most 8 state changes happen in one
//    advance (a loop of zero-length states stops there).
//  - A transition whose target is the current state is only taken when it has a trigger (the
//    state then starts again).
//  - Triggers stay set until a transition consumes them or ResetTrigger clears them; a trigger
//    that no transition names is ignored without a word. Booleans keep their value.
//  - Disabling the Animator (or hiding its object) stops it; enabling it again starts it over
//    from the initial state with the parameters at their authored values. A state should not
//    hide the Animator's own object.
//
// Tweened properties of a target object:
//  - position: the anchoredPosition (x, y) of its RectTransform, else the transform's local
//    position;
//  - rotation: the transform's local Euler angles in degrees, interpolated as written (a
//    tween from 0 to 360 turns once round; a missing "from" reads the current angles in
//    0..360); the UI does not draw rotated elements;
//  - scale:    the transform's local scale (UI elements scale about their pivot);
//  - opacity:  the alpha of a CanvasGroup on the target, else the colour alpha of its Image and
//    Text.
//
// In a run that will draw no more frames (World::framesDrawn) the state machine runs as above
// (states, times, transitions, objects shown and hidden), and so does every tween that moves
// something the game can see: a collider, a camera, a UI element, an empty marker object, or
// anything with a component of the game. Only the position, rotation and scale tweens of a
// target that is only seen (anim::onlySeen: a coin's face, a banner's mesh) are not set.
//
// A `decorative` Animator under the UI's reduceMotion (UiPreferences.h) sets position, rotation
// and scale at their end values throughout a state; opacity and everything else run as always.
#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;
class UiSystem;

namespace anim {

constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

enum class Easing { Linear, EaseIn, EaseOut, EaseInOut };
// "linear", "ease-in", "ease-out", "ease-in-out"; false for anything else.
bool parseEasing(std::string_view text, Easing& out);
// Eased progress for t in 0..1 (t outside is clamped).
float ease(Easing e, float t);
// Whether an object and everything below it are only seen: each has components, and all of
// them exist only to be drawn (Component::onlyDrawn: renderers, lights). Moving such an object
// changes nothing but the picture.
bool onlySeen(const GameObject& object);

// A tween of one number; "from" may be left out (the value at the state's entry).
struct FloatTween {
  float from = kUnset;
  float to = kUnset;
  void reflect(Reflector& r);
  bool active() const { return !std::isnan(to); }  // written in the file
};

struct VectorTween {
  glm::vec3 from{kUnset};
  glm::vec3 to{kUnset};
  void reflect(Reflector& r);
  bool active() const { return !std::isnan(to.x); }
};

// The tweens of one target object in one state.
struct TweenSpec {
  Ref<GameObject> target;
  VectorTween position;
  VectorTween rotation;  // local Euler angles in degrees
  VectorTween scale;
  FloatTween opacity;
  std::string easing;  // empty: the state's easing
  void reflect(Reflector& r);
};

struct StateSpec {
  std::string name;
  std::vector<Ref<GameObject>> show;
  std::vector<Ref<GameObject>> hide;
  float duration = 0.0f;  // seconds
  std::string easing = "linear";
  std::vector<TweenSpec> tweens;
  std::string next;  // moves on to this state after the duration ("" = stays)
  void reflect(Reflector& r);
};

struct TransitionSpec {
  std::string from;  // a state's name, or "any"
  std::string to;
  std::string trigger;   // taken when this trigger is set (and consumes it) ...
  std::string boolName;  // ... and/or when this bool has `value`
  bool value = true;
  void reflect(Reflector& r);
};

struct ParameterSpec {
  std::string name;
  std::string kind = "bool";  // "bool" or "trigger"
  bool value = false;         // a bool's starting value
  void reflect(Reflector& r);
};

}  // namespace anim

class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  std::string initial;                // "" = the first state
  std::string updateMode = "scaled";  // "scaled" or "unscaled"
  // Its motion is decoration (a window's pop, a banner's slide): with the UI's reduceMotion
  // (UiPreferences.h) positions, rotations and scales go straight to their end values.
  bool decorative = false;
  std::vector<anim::ParameterSpec> parameters;
  std::vector<anim::StateSpec> states;
  std::vector<anim::TransitionSpec> transitions;

  void reflect(Reflector& r) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // Parameters (also callable by name, e.g. from a button: SetTrigger "Open").
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // Enters a state now (by name; an unknown name is a warning).
  void Play(const std::string& stateName);

  const std::string& currentState() const { return current_ < 0 ? empty_ : states[static_cast<size_t>(current_)].name; }
  bool isInState(std::string_view name) const { return current_ >= 0 && currentState() == name; }
  // Seconds spent in the current state.
  float stateTime() const { return stateTime_; }
  bool triggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

  // One step of the state machine by `dt` seconds (the UI system calls it each frame).
  void advance(float dt);
  bool unscaled() const { return updateMode == "unscaled"; }

 private:
  struct Live {  // the values a tween runs between, fixed at the state's entry
    Ref<GameObject> object;
    glm::vec3 pos0{0.0f}, pos1{0.0f}, rot0{0.0f}, rot1{0.0f}, scale0{1.0f}, scale1{1.0f};
    float alpha0 = 1.0f, alpha1 = 1.0f;
    bool pos = false, rot = false, scale = false, alpha = false;
    anim::Easing easing = anim::Easing::Linear;
    // Whether the target is only seen (anim::onlySeen), as of a structure revision of the World.
    bool seen = false, seenChecked = false;
    unsigned seenRevision = 0;
  };
  // Whether the tween's target is only seen, asked again when the scene's structure changed.
  bool onlySeen(Live& l, const GameObject& target) const;
  int indexOf(std::string_view state) const;
  void enter(int state, float carry);
  void applyTweens();
  bool usesTrigger(const std::string& name) const;
  void SetBoolTrue(const std::string& name) { SetBool(name, true); }
  void SetBoolFalse(const std::string& name) { SetBool(name, false); }

  int current_ = -1;
  float stateTime_ = 0.0f;
  std::set<std::string> triggers_;
  std::map<std::string, bool, std::less<>> bools_;
  std::vector<Live> live_;
  inline static const std::string empty_;
};

class ComponentRegistry;
// Adds Animator to a registry.
void registerAnimatorComponents(ComponentRegistry& registry);

}  // namespace engine
