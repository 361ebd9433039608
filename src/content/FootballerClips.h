// The footballers' keyframed motions: turns of their joints (and a lift of the whole body) over
// time, with easing between keys. Pure data and sampling, no objects; FootballerMotion plays
// them on a Footballer's parts.
//
// Joint names are the part names of FootballerMeshes.h ("Shirt", "Head", "Upper Arm L",
// "Thigh R", ...); a joint a key leaves out is at its rest pose in that key. Angles are Euler
// degrees as the engine's transforms take them, in the part's rest frame: for a limb hanging
// from its joint, a negative X turn swings it forward (towards the figure's +Z), a positive Z
// turn swings it towards the figure's +X; a positive X turn of the shirt or the head leans it
// forward. `lift` moves the body (the pelvis) in the figure's own axes, in metres.
//
// Clips: "stand", "walk set", "set", "run up", "strike", "follow through" (and two steps back),
// "keeper ready", "dive left", "dive right", "dive back" (towards the figure's own left, right,
// up), "catch left", "catch right", "catch" (on the ground after a dive, the ball held),
// "celebrate", "despair".
// A clip's keys are at times 0..1 of its length: the state's duration when it has one, else
// `period` seconds (and a clip that loops starts over).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/Animator.h"

namespace game::figure {

struct ClipKey {
  float t = 0.0f;
  engine::anim::Easing easing = engine::anim::Easing::EaseInOut;  // from the previous key to this one
  std::vector<std::pair<std::string, glm::vec3>> joints;
  glm::vec3 lift{0.0f};
};

struct Clip {
  std::string name;
  bool loop = false;
  float period = 1.0f;    // seconds, when the state has no duration of its own
  float blendIn = 0.12f;  // seconds to blend from the pose it starts in
  std::vector<ClipKey> keys;
};

// The clip of that name, or null.
const Clip* findClip(std::string_view name);

// A pose: each joint's turn from its rest, and the body's lift.
struct Pose {
  std::vector<std::pair<std::string, glm::quat>> joints;
  glm::vec3 lift{0.0f};
  glm::quat of(std::string_view joint) const;  // identity for a joint it leaves out
};
// The clip at progress `u` (0..1, clamped; a looping clip wraps instead).
Pose sampleClip(const Clip& clip, float u);
// From `a` to `b` by w (0..1); joints of either.
Pose blendPoses(const Pose& a, const Pose& b, float w);

}  // namespace game::figure
