// Transform maths and the object hierarchy (see Transform.h). Depends on GLM, GameObject and the debug log.
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace engine {

namespace {
// Brings an angle into the range from 0 up to 360. fmod keeps the sign, so -30 becomes 330 and 725
// becomes 5. A tiny negative such as -0.00001 rounds to 360 after the addition, and the last check
// turns that into 0.
float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 359.9999f) d = 0.0f;
  return d;
}
}  // namespace

glm::quat eulerToQuat(const glm::vec3& deg) {
  glm::vec3 r = glm::radians(deg);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Applied to a vector, this rolls about Z first, then pitches about X, then turns about Y.
  // quatToEuler() relies on this same order.
  return qy * qx * qz;
}

glm::vec3 quatToEuler(const glm::quat& q) {
  glm::vec3 f = q * glm::vec3(0, 0, 1);
  glm::vec3 r = q * glm::vec3(1, 0, 0);
  glm::vec3 u = q * glm::vec3(0, 1, 0);
  // In this rotation order the forward vector's y is minus the sine of the pitch. The clamp keeps
  // rounding slightly beyond 1 from making asin return NaN.
  float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
  float yaw, roll;
  if (std::fabs(f.y) < 0.9999f) {
    yaw = std::atan2(f.x, f.z);
    roll = std::atan2(r.y, u.y);
  } else {
    // Looking almost straight up or down, yaw and roll turn about the same axis and only their
    // combination can be recovered. Roll is set to 0 and yaw takes it all: pitch 90, yaw 30, roll
    // 10 comes back as 90, 20, 0.
    yaw = std::atan2(-r.z, r.x);
    roll = 0.0f;
  }
  return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)), wrapDegrees(glm::degrees(roll))};
}

bool Transform::alive() const { return owner_->alive(); }

void Transform::setLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  touch();
}
void Transform::setLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  touch();
}
void Transform::setLocalScale(const glm::vec3& s) {
  localScale_ = s;
  touch();
}

// The version rises even when nothing is cached, and by two when something is, so compare versions
// for inequality and do not count changes with them.
void Transform::touch() {
  ++version_;
  markStale();
}

// Clears the caches of this transform and its descendants. The early exit holds because pose() and
// toWorld() fill the parent's caches before the child's own; code that cached a child's value
// without its parent's would leave stale poses behind.
void Transform::markStale() {
  // Nothing cached here means nothing cached below (see the members): nothing to clear.
  if (!anyCached()) return;
  poseValid_ = toWorldValid_ = toLocalValid_ = false;
  ++version_;
  for (Transform* c : children_) c->markStale();
}

const Transform::WorldPose& Transform::pose() const {
  if (!poseValid_) {
    if (parent_) {
      const WorldPose& p = parent_->pose();
      // The position goes through the parent's full matrix, while rotation and scale are combined
      // separately. With a parent scaled (2, 1, 1) and a child turned 90 degrees about Z, the
      // scale still reads (2, 1, 1), although the stretch lies along the child's own Y.
      pose_.position = glm::vec3(parent_->toWorld() * glm::vec4(localPosition_, 1.0f));
      pose_.rotation = glm::normalize(p.rotation * localRotation_);
      pose_.scale = p.scale * localScale_;
    } else {
      pose_ = {localPosition_, localRotation_, localScale_};
    }
    poseValid_ = true;
  }
  return pose_;
}

const glm::mat4& Transform::toWorld() const {
  if (!toWorldValid_) {
    // Scale is applied first, then rotation, then translation, so the local position is not
    // affected by the transform's own scale.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    toWorld_ = parent_ ? parent_->toWorld() * local : local;
    toWorldValid_ = true;
  }
  return toWorld_;
}

const glm::mat4& Transform::toLocal() const {
  if (!toLocalValid_) {
    toLocal_ = glm::inverse(toWorld());
    toLocalValid_ = true;
  }
  return toLocal_;
}

glm::mat4 Transform::localToWorldMatrix() const { return toWorld(); }

glm::mat4 Transform::worldToLocalMatrix() const { return toLocal(); }

glm::vec3 Transform::position() const { return pose().position; }

glm::quat Transform::rotation() const { return pose().rotation; }

glm::vec3 Transform::lossyScale() const { return pose().scale; }

void Transform::setPosition(const glm::vec3& p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(const glm::quat& q) { setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  setPosition(p);
  setRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const { return glm::vec3(toWorld() * glm::vec4(local, 1.0f)); }
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const { return glm::vec3(toLocal() * glm::vec4(world, 1.0f)); }
glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::translate(const glm::vec3& d, bool worldSpace) { setPosition(position() + (worldSpace ? d : rotation() * d)); }

void Transform::rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  glm::quat q = eulerToQuat(eulerDegrees);
  if (worldSpace) {
    // Multiplying on the left turns about the world axes; the local branch multiplies on the right
    // and turns about the transform's own axes.
    setRotation(q * rotation());
  } else {
    setLocalRotation(localRotation_ * q);
  }
}

void Transform::lookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
  glm::vec3 f = worldPoint - position();
  if (glm::length(f) < 1e-6f) return;
  f = glm::normalize(f);
  glm::vec3 upHint = std::fabs(glm::dot(f, glm::normalize(up))) > 0.999f ? glm::vec3(0, 0, 1) : up;
  // Left-handed basis: right = up x forward.
  glm::vec3 r = glm::normalize(glm::cross(upHint, f));
  glm::vec3 u = glm::cross(f, r);
  // The columns are where the X, Y and Z axes end up, matching right(), up() and forward().
  // Looking along +Z with up +Y gives the identity.
  glm::mat3 m(r, u, f);
  setRotation(glm::quat_cast(m));
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  touch();
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parents, such as root() or pose(), run forever.
  // isChildOf() also counts a transform as its own child.
  if (parent && (parent == this || parent->isChildOf(*this))) {
    warn("setParent: '" + owner_->name() + "' cannot become a child of itself or of its descendant");
    return;
  }
  // The world pose is read before detaching, since it depends on the old parent.
  glm::vec3 p = position();
  glm::quat q = rotation();
  glm::vec3 s = lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    setPosition(p);
    setRotation(q);
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // World scale 3 under a parent of scale 2 gives local 1.5. When the parent's scale is almost
    // 0, the world value is kept undivided.
    auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
    setLocalScale({safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)});
  }
  // Needed when a former root gets a parent without keeping its world pose: detachFromParent()
  // returned early, and the reads above cached the old pose.
  touch();
  owner_->world().structureChanged();
  owner_->onHierarchyChanged();
}

Transform& Transform::child(int index) const {
  if (index < 0 || index >= childCount()) {
    throw IndexOutOfRange("child index " + std::to_string(index) + " is outside the " + std::to_string(childCount()) +
                          " children of '" + owner_->name() + "'");
  }
  return *children_[static_cast<size_t>(index)];
}

// Walks the path one name at a time through direct children, taking the first match in sibling
// order. "Arm/Hand" looks for Arm here, then Hand below it; an empty path returns this transform.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The limit is the size after removal, so the index is the final place: moving A to 2 in A B C D
  // gives B C A D, and 99 puts it last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  owner_->world().structureChanged();
}

unsigned Transform::version() const {
  // markStale() stops at transforms with nothing cached, so without this call a later move of an
  // ancestor could leave the version unchanged.
  pose();  // cached from now on, so that the next change of the chain is seen here
  return version_;
}

}  // namespace engine
