// The footballers' motions (see FootballerClips.h).
#include "content/FootballerClips.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace game::figure {

// The tables below are laid out by hand, a row per pose, part or note: clang-format leaves them.
// clang-format off

namespace {

using engine::anim::Easing;
using Joints = std::vector<std::pair<std::string, glm::vec3>>;

// Builds a fixed table of keyframed motions and turns a motion and a progress value into a pose of
// joint rotations plus a body lift. The helpers below hold joint angles shared between clips, and
// makeClips puts them into timed keys; findClip builds that table on its first call and hands out
// pointers into it. sampleClip picks the two keys around the progress, eases between their Euler
// angles and only then converts to quaternions, while blendPoses mixes two finished poses.
// Throughout, a joint left out of a key or pose counts as at rest.
ClipKey key(float t, Joints joints, glm::vec3 lift = glm::vec3(0.0f), Easing e = Easing::EaseInOut) {
  return ClipKey{t, e, std::move(joints), lift};
}

// Poses shared by several clips.
Joints setStance() {
  // The head hangs from the shirt, so its -8 takes back part of the shirt's 12 and leaves the face
  // about 4 degrees forward. The left leg is in front, the right behind.
  return {{"Shirt", {12, 0, 0}},        {"Thigh L", {-14, 0, 0}},     {"Shin L", {18, 0, 0}},        {"Thigh R", {8, 0, 0}},
          {"Shin R", {16, 0, 0}},       {"Upper Arm L", {12, 0, -4}}, {"Upper Arm R", {-10, 0, 4}}, {"Forearm L", {-35, 0, 0}},
          {"Forearm R", {-35, 0, 0}},   {"Head", {-8, 0, 0}}};
}
Joints keeperCrouch() {
  // The X turns of a leg add up down the chain: -38 at the thigh, 52 at the shin and -14 at the
  // boot make 0, which keeps the soles level fore and aft. Change one and the others have to
  // follow.
  return {{"Shirt", {24, 0, 0}},         {"Head", {-16, 0, 0}},         {"Thigh L", {-38, 0, -9}},   {"Thigh R", {-38, 0, 9}},
          {"Shin L", {52, 0, 0}},        {"Shin R", {52, 0, 0}},        {"Boot L", {-14, 0, 0}},     {"Boot R", {-14, 0, 0}},
          {"Upper Arm L", {-38, 0, -28}}, {"Upper Arm R", {-38, 0, 28}}, {"Forearm L", {-42, 0, 0}}, {"Forearm R", {-42, 0, 0}}};
}
// Stretched out towards the figure's +X (side 1) or -X (side -1), arms over the head.
Joints diveStretch(float side) {
  // The sideways angles carry `side`, so one table serves both dives. The leg away from the dive
  // is the bent one (shin 38), the near leg stays almost straight (shin 10); for side 1 the left
  // leg is bent.
  return {{"Shirt", {4, 0, side * 8}},
          {"Head", {0, 0, side * 10}},
          {"Upper Arm L", {-168, 0, side * 22}},
          {"Upper Arm R", {-168, 0, side * 22}},
          {"Forearm L", {-8, 0, 0}},
          {"Forearm R", {-8, 0, 0}},
          {side > 0 ? "Thigh L" : "Thigh R", {-12, 0, side * 18}},
          {side > 0 ? "Shin L" : "Shin R", {38, 0, 0}},
          {side > 0 ? "Thigh R" : "Thigh L", {-4, 0, side * 6}},
          {side > 0 ? "Shin R" : "Shin L", {10, 0, 0}}};
}
// On the ground after the dive, the ball held to the chest.
Joints caught(float side) {
  return {{"Shirt", {14, 0, side * 6}},
          {"Head", {10, 0, side * 6}},
          {"Upper Arm L", {-70, 0, 18}},
          {"Upper Arm R", {-70, 0, -18}},
          {"Forearm L", {-70, 0, 0}},
          {"Forearm R", {-70, 0, 0}},
          {"Thigh L", {-40, 0, 0}},
          {"Shin L", {70, 0, 0}},
          {"Thigh R", {-25, 0, 0}},
          {"Shin R", {45, 0, 0}}};
}
Joints armsUp() {
  return {{"Upper Arm L", {-150, 0, -32}}, {"Upper Arm R", {-150, 0, 32}}, {"Forearm L", {-20, 0, 0}}, {"Forearm R", {-20, 0, 0}},
          {"Head", {-14, 0, 0}}};
}

// Clips that follow each other share a pose at the join: "run up" ends on the angles and lift
// "strike" begins with, and "strike" ends where "follow through" begins, so both copies have to be
// changed together. Looping clips end on the pose and lift they start with, so the wrap does not
// show.
std::vector<Clip> makeClips() {
  std::vector<Clip> clips;
  clips.push_back({"stand", true, 2.6f, 0.25f,
                   {key(0.0f, {}), key(0.5f, {{"Shirt", {2.5f, 0, 0}}, {"Head", {-2, 0, 0}}, {"Upper Arm L", {0, 0, -3}}, {"Upper Arm R", {0, 0, 3}}}),
                    key(1.0f, {})}});
  clips.push_back({"set", true, 1.2f, 0.15f,
                   {key(0.0f, setStance(), {0, -0.03f, 0}), key(0.5f, setStance(), {0, -0.04f, 0.0f}), key(1.0f, setStance(), {0, -0.03f, 0})}});
  clips.push_back({"walk set", false, 0.6f, 0.05f,
                   {key(0.0f, {}),
                    key(0.35f, {{"Thigh R", {-30, 0, 0}}, {"Shin R", {22, 0, 0}}, {"Thigh L", {14, 0, 0}}, {"Shin L", {12, 0, 0}},
                                {"Upper Arm L", {-22, 0, 0}}, {"Upper Arm R", {20, 0, 0}}, {"Shirt", {6, 0, 0}}},
                        {0, 0.02f, 0}),
                    key(0.7f, {{"Thigh L", {-24, 0, 0}}, {"Shin L", {26, 0, 0}}, {"Thigh R", {12, 0, 0}}, {"Shin R", {10, 0, 0}},
                               {"Upper Arm L", {18, 0, 0}}, {"Upper Arm R", {-20, 0, 0}}, {"Shirt", {9, 0, 0}}},
                        {0, 0.01f, 0}),
                    key(1.0f, setStance(), {0, -0.03f, 0})}});
  clips.push_back({"run up", false, 0.5f, 0.05f,
                   {key(0.0f, setStance(), {0, -0.03f, 0}),
                    key(0.3f, {{"Thigh L", {-42, 0, 0}}, {"Shin L", {38, 0, 0}}, {"Thigh R", {26, 0, 0}}, {"Shin R", {55, 0, 0}},
                               {"Upper Arm R", {-38, 0, 0}}, {"Upper Arm L", {32, 0, 0}}, {"Forearm L", {-60, 0, 0}},
                               {"Forearm R", {-60, 0, 0}}, {"Shirt", {14, 0, 0}}},
                        {0, 0.03f, 0}),
                    key(0.62f, {{"Thigh R", {-36, 0, 0}}, {"Shin R", {42, 0, 0}}, {"Thigh L", {22, 0, 0}}, {"Shin L", {48, 0, 0}},
                                {"Upper Arm L", {-34, 0, 0}}, {"Upper Arm R", {30, 0, 0}}, {"Forearm L", {-60, 0, 0}},
                                {"Forearm R", {-60, 0, 0}}, {"Shirt", {12, 0, 0}}},
                        {0, 0.02f, 0}),
                    // The wind-up: the standing foot planted, the kicking leg drawn back.
                    key(1.0f, {{"Thigh L", {-18, 0, 0}}, {"Shin L", {16, 0, 0}}, {"Thigh R", {48, 0, 0}}, {"Shin R", {88, 0, 0}},
                               {"Shirt", {-4, 0, 0}}, {"Upper Arm L", {-10, 0, -58}}, {"Upper Arm R", {28, 0, 22}}, {"Forearm L", {-20, 0, 0}}},
                        {0, -0.03f, 0}, Easing::EaseIn)}});
  // The right thigh sweeps from 48 behind to -78 in front, 126 degrees in 0.12 seconds when the
  // state gives no duration. The blend-in is a mere 0.02, so that it does not swallow the swing.
  clips.push_back({"strike", false, 0.12f, 0.02f,
                   {key(0.0f, {{"Thigh L", {-18, 0, 0}}, {"Shin L", {16, 0, 0}}, {"Thigh R", {48, 0, 0}}, {"Shin R", {88, 0, 0}},
                               {"Shirt", {-4, 0, 0}}, {"Upper Arm L", {-10, 0, -58}}, {"Upper Arm R", {28, 0, 22}}, {"Forearm L", {-20, 0, 0}}},
                        {0, -0.03f, 0}),
                    key(1.0f, {{"Thigh R", {-78, 0, 0}}, {"Shin R", {6, 0, 0}}, {"Thigh L", {-14, 0, 0}}, {"Shin L", {14, 0, 0}},
                               {"Shirt", {-12, 0, 0}}, {"Upper Arm L", {-20, 0, -72}}, {"Upper Arm R", {-24, 0, 40}}},
                        {0, 0.0f, 0}, Easing::EaseOut)}});
  // The 0.35 key names no left leg, so the thigh goes from -14 and the shin from 14 back to rest
  // by then.
  clips.push_back({"follow through", false, 0.5f, 0.02f,
                   {key(0.0f, {{"Thigh R", {-78, 0, 0}}, {"Shin R", {6, 0, 0}}, {"Thigh L", {-14, 0, 0}}, {"Shin L", {14, 0, 0}},
                               {"Shirt", {-12, 0, 0}}, {"Upper Arm L", {-20, 0, -72}}, {"Upper Arm R", {-24, 0, 40}}}),
                    key(0.35f, {{"Thigh R", {-52, 0, 0}}, {"Shin R", {30, 0, 0}}, {"Shirt", {-5, 0, 0}}, {"Upper Arm L", {-10, 0, -40}},
                                {"Upper Arm R", {-10, 0, 20}}},
                        {0, 0.01f, 0}, Easing::EaseOut),
                    // Two steps back to his spot.
                    key(0.6f, {{"Thigh L", {18, 0, 0}}, {"Shin L", {30, 0, 0}}, {"Thigh R", {-10, 0, 0}}, {"Shin R", {12, 0, 0}},
                               {"Upper Arm L", {-12, 0, -6}}, {"Upper Arm R", {12, 0, 6}}},
                        {0, 0.015f, 0}),
                    key(0.82f, {{"Thigh R", {16, 0, 0}}, {"Shin R", {26, 0, 0}}, {"Thigh L", {-8, 0, 0}}, {"Shin L", {10, 0, 0}},
                                {"Upper Arm L", {10, 0, -6}}, {"Upper Arm R", {-10, 0, 6}}},
                        {0, 0.01f, 0}),
                    key(1.0f, {})}});
  clips.push_back({"keeper ready", true, 0.9f, 0.2f,
                   {key(0.0f, keeperCrouch(), {0, -0.12f, 0}), key(0.5f, keeperCrouch(), {0, -0.14f, 0}), key(1.0f, keeperCrouch(), {0, -0.12f, 0})}});
  clips.push_back({"dive right", false, 0.35f, 0.04f, {key(0.0f, keeperCrouch(), {0, -0.12f, 0}), key(1.0f, diveStretch(1.0f), {}, Easing::EaseOut)}});
  clips.push_back({"dive left", false, 0.35f, 0.04f, {key(0.0f, keeperCrouch(), {0, -0.12f, 0}), key(1.0f, diveStretch(-1.0f), {}, Easing::EaseOut)}});
  clips.push_back({"dive back", false, 0.3f, 0.04f,
                   {key(0.0f, keeperCrouch(), {0, -0.12f, 0}),
                    key(1.0f, {{"Upper Arm L", {-172, 0, -8}}, {"Upper Arm R", {-172, 0, 8}}, {"Thigh L", {-30, 0, 0}}, {"Thigh R", {-30, 0, 0}},
                               {"Shin L", {55, 0, 0}}, {"Shin R", {55, 0, 0}}, {"Head", {-12, 0, 0}}},
                        {}, Easing::EaseOut)}});
  clips.push_back({"catch right", true, 1.0f, 0.25f, {key(0.0f, caught(1.0f)), key(1.0f, caught(1.0f))}});
  clips.push_back({"catch left", true, 1.0f, 0.25f, {key(0.0f, caught(-1.0f)), key(1.0f, caught(-1.0f))}});
  clips.push_back({"catch", true, 1.0f, 0.2f, {key(0.0f, caught(0.0f)), key(1.0f, caught(0.0f))}});
  // EaseOut on the way up and EaseIn on the way down make the 0.16 hop slowest at its top, as in a
  // real jump.
  clips.push_back({"celebrate", true, 0.7f, 0.12f,
                   {key(0.0f, armsUp()), key(0.5f, [] {
                                          Joints j = armsUp();
                                          // armsUp has no leg joints, so these names are new; a
                                          // second entry for a name already there would be
                                          // ignored, since lookups take the first match.
                                          j.push_back({"Thigh L", {-25, 0, 0}});
                                          j.push_back({"Thigh R", {-25, 0, 0}});
                                          j.push_back({"Shin L", {45, 0, 0}});
                                          j.push_back({"Shin R", {45, 0, 0}});
                                          return j;
                                        }(), {0, 0.16f, 0}, Easing::EaseOut),
                    key(1.0f, armsUp(), {}, Easing::EaseIn)}});
  const Joints slumped{{"Shirt", {20, 0, 0}}, {"Head", {38, 0, 0}}, {"Upper Arm L", {-6, 0, 4}}, {"Upper Arm R", {-6, 0, -4}},
                       {"Thigh L", {-6, 0, 0}}, {"Shin L", {10, 0, 0}}, {"Thigh R", {-6, 0, 0}}, {"Shin R", {10, 0, 0}}};
  Joints slumpedMore = slumped;
  // These positions rely on the order of the list above: 1 is the head (38 to 46), 0 the shirt (20
  // to 24).
  slumpedMore[1].second.x = 46;
  slumpedMore[0].second.x = 24;
  clips.push_back({"despair", true, 2.2f, 0.3f, {key(0.0f, slumped, {0, -0.03f, 0}), key(0.5f, slumpedMore, {0, -0.04f, 0}), key(1.0f, slumped, {0, -0.03f, 0})}});
  return clips;
}

glm::quat turn(const glm::vec3& euler) { return engine::eulerToQuat(euler); }

glm::vec3 eulerOf(const ClipKey& k, std::string_view joint) {
  for (const auto& [name, e] : k.joints)
    if (name == joint) return e;
  return glm::vec3(0.0f);
}

}  // namespace

const Clip* findClip(std::string_view name) {
  // Built once and never changed afterwards, so the returned pointers stay good for the rest of
  // the program.
  static const std::vector<Clip> clips = makeClips();
  for (const Clip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

glm::quat Pose::of(std::string_view joint) const {
  for (const auto& [name, q] : joints)
    if (name == joint) return q;
  return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

Pose sampleClip(const Clip& clip, float u) {
  Pose pose;
  if (clip.keys.empty()) return pose;
  // A looping clip keeps the fraction: 1.25 becomes 0.25, -0.25 becomes 0.75, and exactly 1 goes
  // to 0. Others stop at their ends.
  u = clip.loop ? u - std::floor(u) : std::clamp(u, 0.0f, 1.0f);
  // b ends as the first key at or after u; this needs the keys in rising order of t.
  size_t b = 0;
  while (b < clip.keys.size() && clip.keys[b].t < u) ++b;
  // No pair of keys to mix: u is at or before the first key, or past the last. A clip with a
  // single key always ends up here.
  if (b == 0 || b == clip.keys.size()) {
    const ClipKey& k = clip.keys[b == 0 ? 0 : clip.keys.size() - 1];
    for (const auto& [name, e] : k.joints) pose.joints.push_back({name, turn(e)});
    pose.lift = k.lift;
    return pose;
  }
  const ClipKey& ka = clip.keys[b - 1];
  const ClipKey& kb = clip.keys[b];
  // Here u is after ka.t and no later than kb.t, so the fraction stays within 0 to 1. In "run up",
  // u = 0.46 falls between 0.3 and 0.62: 0.16 / 0.32 = 0.5. The floor keeps the divisor from
  // getting tiny when two keys nearly coincide.
  const float span = std::max(kb.t - ka.t, 1e-6f);
  const float w = engine::anim::ease(kb.easing, (u - ka.t) / span);
  std::vector<std::string> names;
  for (const ClipKey* k : {&ka, &kb})
    for (const auto& j : k->joints)
      if (std::find(names.begin(), names.end(), j.first) == names.end()) names.push_back(j.first);
  // Mixing the angles before converting makes each axis run straight between its key values, so a
  // turn goes the way the numbers say, not along the shortest arc.
  for (const std::string& n : names) pose.joints.push_back({n, turn(glm::mix(eulerOf(ka, n), eulerOf(kb, n), w))});
  pose.lift = glm::mix(ka.lift, kb.lift, w);
  return pose;
}

Pose blendPoses(const Pose& a, const Pose& b, float w) {
  w = std::clamp(w, 0.0f, 1.0f);
  Pose out;
  std::vector<std::string> names;
  for (const Pose* p : {&a, &b})
    for (const auto& j : p->joints)
      if (std::find(names.begin(), names.end(), j.first) == names.end()) names.push_back(j.first);
  // A joint in just one of the poses turns to or from identity. Unlike the angle mix in
  // sampleClip, slerp takes the shorter way round.
  for (const std::string& n : names) out.joints.push_back({n, glm::slerp(a.of(n), b.of(n), w)});
  out.lift = glm::mix(a.lift, b.lift, w);
  return out;
}

// clang-format on
}  // namespace game::figure
