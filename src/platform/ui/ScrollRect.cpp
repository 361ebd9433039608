// The scrolling list (see ScrollRect.h). Depends on the engine core, the input, the layout,
// the UI components and the UI system.
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {

// After a flick the list glides as if braked in proportion to its speed: it travels the
// release speed times kGlide seconds in all. The spring that carries it there has twice that
// smoothing time, which makes the glide start at exactly the release speed.
constexpr float kGlide = 0.32f;
// A wheel step, a tap that caught the list, or a return from past an end.
constexpr float kStepSmoothing = 0.22f;
// A press while the list moves faster than this (pixels per second) only stops it.
constexpr float kCatchSpeed = 120.0f;
// Share of the pointer's movement the rows follow past either end.
constexpr float kPastEndFollow = 0.5f;
constexpr float kDefaultWheelStep = 60.0f;
// Speed (pixels per second) a flick cut short by an end keeps into its bounce.
constexpr float kBounceSpeed = 300.0f;
// The drag's speed is measured over this many seconds.
constexpr float kSpeedWindow = 0.1f;

// One step of a critically damped spring towards `target` (the classic smooth-damp).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  const float omega = 2.0f / std::max(smoothTime, 1e-4f);
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

bool isUnder(const GameObject* o, const GameObject& root) {
  for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    if (&t->gameObject() == &root) return true;
  }
  return false;
}

}  // namespace

void ScrollRect::reflect(Reflector& r) {
  field(r, "content", content);
  field(r, "snapStep", snapStep);
  field(r, "wheelStep", wheelStep);
  field(r, "dragThreshold", dragThreshold);
  field(r, "fadeEdges", fadeEdges);
}

void ScrollRect::start() {
  offset_ = applied_ = target_ = velocity_ = 0.0f;
  settling_ = false;
}

void ScrollRect::onDisable() { held_ = dragging_ = false; }

std::optional<glm::vec4> ScrollRect::viewport() const {
  const auto* rect = gameObject().getComponent<RectTransform>();
  return rect ? rect->screenRect() : std::nullopt;
}

bool ScrollRect::pressLandsOnList(glm::vec2 p) const {
  const auto view = viewport();
  if (!view || !ui::rectContains(*view, p)) return false;
  UiSystem& ui = UiSystem::of(world());
  std::vector<UiNode> nodes;
  ui.layout(nodes);
  const UiNode* top = ui.topmostAt(nodes, p);
  return top && isUnder(top->object, gameObject());
}

void ScrollRect::measure(const glm::vec4& view) {
  RectTransform* c = content.get();
  maxOffset_ = 0.0f;
  if (!c) return;
  const auto place = placementOf(c->gameObject());
  layoutScale_ = place ? std::abs(place->map.scale.y) : 1.0f;
  if (layoutScale_ < 1e-4f) layoutScale_ = 1.0f;
  float top = -std::numeric_limits<float>::infinity();
  float bottom = std::numeric_limits<float>::infinity();
  for (Transform* child : c->transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    const auto* rt = child->gameObject().getComponent<RectTransform>();
    const auto r = rt ? rt->screenRect() : std::nullopt;
    if (!r) continue;
    top = std::max(top, r->y + r->w);
    bottom = std::min(bottom, r->y);
  }
  if (top < bottom) return;
  // Where the rows stand at offset 0, and the gap above the first row as authored, which the
  // last row keeps above the bottom at the far end.
  const float shift = applied_ * layoutScale_;
  const float top0 = top - shift, bottom0 = bottom - shift;
  const float gap = std::max(0.0f, view.y + view.w - top0);
  maxOffset_ = std::max(0.0f, (view.y + gap - bottom0) / layoutScale_);
}

float ScrollRect::restingPoint(float o) const {
  const float s = std::clamp(o, 0.0f, maxOffset_);
  if (snapStep <= 0.0f) return s;
  const float lower = std::floor(s / snapStep) * snapStep;
  const float upper = std::min(lower + snapStep, maxOffset_);
  return s - lower <= upper - s ? lower : upper;
}

float ScrollRect::followed(float o, float d) const {
  // The part of the move that lies past an end counts at kPastEndFollow.
  const float to = o + d;
  if (d > 0.0f && to > maxOffset_) {
    const float edge = std::max(o, maxOffset_);
    return edge + (to - edge) * kPastEndFollow;
  }
  if (d < 0.0f && to < 0.0f) {
    const float edge = std::min(o, 0.0f);
    return edge + (to - edge) * kPastEndFollow;
  }
  return to;
}

void ScrollRect::scrollTo(float o) {
  target_ = restingPoint(o);
  settling_ = true;
  smoothing_ = kStepSmoothing;
}

void ScrollRect::beginDrag() {
  dragging_ = true;
  settling_ = false;
  velocity_ = 0.0f;
  samples_.clear();
  UiSystem::of(world()).cancelPress();
}

void ScrollRect::release() {
  const float projected = offset_ + velocity_ * kGlide;
  target_ = restingPoint(projected);
  settling_ = true;
  smoothing_ = std::abs(velocity_) > kCatchSpeed ? 2.0f * kGlide : kStepSmoothing;
  // The spring starts at the speed that carries the list exactly onto the row, slowing all
  // the way; a flick that an end cut short keeps a little more, to bounce off the end.
  const float onto = (target_ - offset_) / (0.5f * smoothing_);
  const float cut = projected - target_;
  velocity_ = onto;
  if (std::abs(cut) > 0.5f * snapStep + 1.0f) velocity_ += std::clamp(cut / kGlide, -kBounceSpeed, kBounceSpeed);
}

void ScrollRect::trackSpeed() {
  // The speed over the last kSpeedWindow seconds of the drag: frames in which no pointer
  // movement arrived do not make a steady drag look slower, and a finger that came to rest
  // before letting go lets go at no speed.
  const float now = world().time().unscaledTime();
  samples_.push_back({now, offset_});
  while (samples_.size() > 1 && now - samples_.front().time > kSpeedWindow) samples_.pop_front();
  const Sample& first = samples_.front();
  velocity_ = now > first.time ? (offset_ - first.offset) / (now - first.time) : 0.0f;
}

void ScrollRect::update() {
  const auto view = viewport();
  if (!view || !content.get()) {
    held_ = dragging_ = false;
    return;
  }
  Input& in = world().input();
  const float dt = world().time().unscaledDeltaTime();
  measure(*view);

  if (in.getMouseButtonDown() && pressLandsOnList(in.pressPosition())) {
    held_ = true;
    pressY_ = lastY_ = in.pressPosition().y;
    const bool caught = settling_ && std::abs(velocity_) > kCatchSpeed;
    settling_ = false;
    velocity_ = 0.0f;
    if (caught) beginDrag();
  }

  if (held_) {
    const float y = in.mousePosition().y;
    if (!dragging_ && std::abs(y - pressY_) >= dragThreshold) {
      beginDrag();
      lastY_ = pressY_;  // the rows catch up with the pointer's whole way from the press
    }
    if (dragging_) {
      offset_ = followed(offset_, (y - lastY_) / layoutScale_);
      trackSpeed();
    }
    lastY_ = y;
    if (!in.getMouseButton()) {
      held_ = false;
      if (dragging_) {
        dragging_ = false;
        release();
      }
    }
  }
  const float wheel = in.mouseScrollDelta().y;
  if (wheel != 0.0f && !held_ && pressLandsOnList(in.mousePosition())) {
    const float step = wheelStep > 0.0f ? wheelStep : snapStep > 0.0f ? snapStep : kDefaultWheelStep;
    const float from = settling_ ? target_ : offset_;
    target_ = restingPoint(from - wheel * step);
    settling_ = true;
    smoothing_ = kStepSmoothing;
  }

  if (!held_ && !settling_) {
    const float rest = restingPoint(offset_);
    if (std::abs(rest - offset_) > 0.01f) {
      target_ = rest;
      settling_ = true;
      smoothing_ = kStepSmoothing;
    }
  }
  if (settling_ && !held_ && dt > 0.0f) {
    offset_ = smoothDamp(offset_, target_, velocity_, smoothing_, dt);
    if (std::abs(offset_ - target_) < 0.25f && std::abs(velocity_) < 4.0f) {
      offset_ = target_;
      velocity_ = 0.0f;
      settling_ = false;
    }
  }
  apply();
  if (fadeEdges) fadeRows(*view);
}

void ScrollRect::apply() {
  RectTransform* c = content.get();
  if (!c || offset_ == applied_) return;
  c->anchoredPosition.y += offset_ - applied_;
  applied_ = offset_;
}

void ScrollRect::fadeRows(const glm::vec4& view) {
  RectTransform* c = content.get();
  if (!c) return;
  const float viewTop = view.y + view.w;
  for (Transform* child : c->transform().children()) {
    GameObject& row = child->gameObject();
    if (!row.activeSelf()) continue;
    const auto* rt = row.getComponent<RectTransform>();
    const auto r = rt ? rt->screenRect() : std::nullopt;
    if (!r || r->w <= 0.0f) continue;
    const float overlap = std::max(0.0f, std::min(r->y + r->w, viewTop) - std::max(r->y, view.y));
    const float shown = std::min(1.0f, overlap / r->w);
    auto* group = row.getComponent<CanvasGroup>();
    if (!group) group = &row.addComponent<CanvasGroup>();
    group->alpha = shown * shown;
    group->blocksRaycasts = shown >= 0.5f;
  }
}

}  // namespace engine
