// Playing the footballers' clips on their parts (see FootballerMotion.h).
#include "controllers/FootballerMotion.h"

#include <algorithm>
#include <functional>

#include "controllers/Footballer.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace game {

namespace {

// Each frame this turns one named clip into joint rotations on a figure found on this object or
// below it, searching depth first and trying an object before its children. update() picks the
// clip: a running reaction wins, then the animator's state, then the idle clip. It samples that
// clip, blends it from the last pose shown and hands the result to apply(). start() has to record
// the watched states first, because update() detects a reaction by comparing against them.
Footballer* findFigure(engine::GameObject& o) {
  if (auto* f = o.getComponent<Footballer>()) return f;
  for (engine::Transform* c : o.transform().children())
    if (Footballer* f = findFigure(c->gameObject())) return f;
  return nullptr;
}

// An unknown state gives 0, the same as a state without a duration, so update() falls back to its
// own clock and the clip's period.
float durationOf(const engine::Animator& a, const std::string& state) {
  for (const auto& s : a.states)
    if (s.name == state) return s.duration;
  return 0.0f;
}

}  // namespace

void FootballerMotion::StateClip::reflect(engine::Reflector& r) {
  engine::field(r, "state", state);
  engine::field(r, "clip", clip);
}

void FootballerMotion::Reaction::reflect(engine::Reflector& r) {
  engine::field(r, "watch", watch);
  engine::field(r, "state", state);
  engine::field(r, "clip", clip);
  engine::field(r, "seconds", seconds);
}

void FootballerMotion::reflect(engine::Reflector& r) {
  engine::field(r, "animator", animator);
  engine::field(r, "clips", clips);
  engine::field(r, "idleClip", idleClip);
  engine::field(r, "reactions", reactions);
}

void FootballerMotion::start() {
  // A watched animator that already sits in its reaction state at this point does not count as
  // having entered it.
  reactionStates_.assign(reactions.size(), "");
  for (size_t i = 0; i < reactions.size(); ++i)
    if (auto* w = reactions[i].watch.get()) reactionStates_[i] = w->currentState();
}

Footballer* FootballerMotion::figure() {
  // The search repeats whenever the cached reference is empty, so a figure that appears later is
  // still picked up.
  if (auto* f = figure_.get()) return f;
  if (Footballer* f = findFigure(gameObject())) {
    figure_ = f->ref<Footballer>();
    return f;
  }
  return nullptr;
}

const figure::Clip* FootballerMotion::clipNamed(const std::string& name) {
  if (const figure::Clip* c = figure::findClip(name)) return c;
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.push_back(name);
    engine::warn(gameObject().name() + ": FootballerMotion has no clip '" + name + "'");
  }
  return nullptr;
}

void FootballerMotion::update() {
  // Everything below serves the pose of the figure's parts, which nothing but the picture reads.
  if (!world().framesDrawn()) return;
  Footballer* fig = figure();
  if (!fig) return;
  const float dt = time().deltaTime();

  // Reactions to other animators (a goal banner, the end windows).
  reactionStates_.resize(reactions.size());
  for (size_t i = 0; i < reactions.size(); ++i) {
    auto* w = reactions[i].watch.get();
    const std::string now = w ? w->currentState() : std::string();
    if (w && now != reactionStates_[i] && now == reactions[i].state) {
      reacting_ = static_cast<int>(i);
      reactionLeft_ = reactions[i].seconds;
    }
    reactionStates_[i] = now;
  }
  if (reacting_ >= 0) {
    reactionLeft_ -= dt;
    if (reactionLeft_ <= 0.0f) reacting_ = -1;
  }

  engine::Animator* a = animator.get();
  if (!a) a = gameObject().getComponent<engine::Animator>();
  std::string clipName = idleClip;
  std::string state;
  float length = 0.0f, at = 0.0f;
  if (reacting_ >= 0) {
    clipName = reactions[static_cast<size_t>(reacting_)].clip;
    state = "reaction " + std::to_string(reacting_);
  } else if (a) {
    state = a->currentState();
    for (const StateClip& sc : clips)
      if (sc.state == state) {
        clipName = sc.clip;
        break;
      }
    length = durationOf(*a, state);
    at = a->stateTime();
  }
  const figure::Clip* clip = clipNamed(clipName);
  if (!clip) return;
  if (state != lastState_ || clipName != playing_) {
    from_ = shown_;
    clipTime_ = 0.0f;
    lastState_ = state;
    playing_ = clipName;
  } else {
    clipTime_ += dt;
  }
  // States with a duration keep their own clock (it carries time past a state change).
  const float t = length > 0.0f ? at : clipTime_;
  const float span = length > 0.0f ? length : clip->period;
  figure::Pose pose = figure::sampleClip(*clip, span > 0.0f ? t / span : 1.0f);
  if (clip->blendIn > 0.0f && clipTime_ < clip->blendIn)
    pose = figure::blendPoses(from_, pose, engine::anim::ease(engine::anim::Easing::EaseOut, clipTime_ / clip->blendIn));
  shown_ = pose;
  apply(pose);
}

void FootballerMotion::apply(const figure::Pose& pose) {
  Footballer* fig = figure();
  for (const Footballer::Joint& j : fig->joints()) {
    engine::GameObject* o = j.object.get();
    if (!o) continue;
    // Starting from the rest rotation each time keeps the turns from adding up over frames.
    o->transform().setLocalRotation(j.restRotation * pose.of(j.name));
    if (j.name == "Shorts") o->transform().setLocalPosition(j.restPosition + j.restRotation * pose.lift);
  }
}

}  // namespace game
