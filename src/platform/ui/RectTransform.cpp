// UI layout maths and the RectTransform component (see RectTransform.h).
// Depends on the engine core, the UI components and GLM.
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"

namespace engine {

namespace ui {

glm::vec4 Placement::screen() const {
  glm::vec2 a = map.apply({layout.x, layout.y});
  glm::vec2 b = map.apply({layout.x + layout.z, layout.y + layout.w});
  glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  return {lo, hi - lo};
}

glm::vec4 layoutIn(const glm::vec4& parent, const RectLayout& r) {
  glm::vec2 origin{parent.x, parent.y};
  glm::vec2 size{parent.z, parent.w};
  glm::vec2 lo = origin + r.anchorMin * size;
  glm::vec2 hi = origin + r.anchorMax * size;
  glm::vec2 own = (hi - lo) + r.sizeDelta;
  glm::vec2 pivotAt = lo + (hi - lo) * r.pivot + r.anchoredPosition;
  glm::vec2 corner = pivotAt - r.pivot * own;
  return {corner, own};
}

Placement placeChild(const Placement& parent, const RectLayout& r, glm::vec2 scale) {
  Placement out;
  out.layout = layoutIn(parent.layout, r);
  glm::vec2 pivotAt = glm::vec2(out.layout.x, out.layout.y) + r.pivot * glm::vec2(out.layout.z, out.layout.w);
  // Own scale about the pivot: p -> s p + (1 - s) pivot, then the parent's map.
  out.map.scale = parent.map.scale * scale;
  out.map.offset = parent.map.offset + parent.map.scale * ((glm::vec2(1.0f) - scale) * pivotAt);
  return out;
}

bool rectContains(const glm::vec4& r, glm::vec2 p) {
  return r.z > 0.0f && r.w > 0.0f && p.x >= r.x && p.x < r.x + r.z && p.y >= r.y && p.y < r.y + r.w;
}

}  // namespace ui

namespace {

// Layout of one object inside its parent: its RectTransform, or a stretch over the parent.
ui::RectLayout layoutOf(const GameObject& o) {
  if (const auto* rt = o.getComponent<RectTransform>()) return rt->layout();
  return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

}  // namespace

std::optional<ui::Placement> placementOf(const GameObject& object) {
  if (!object.alive() || !object.activeInHierarchy()) return std::nullopt;
  // The chain from the object up to (not including) its nearest canvas.
  std::vector<const GameObject*> chain;
  const GameObject* canvasObject = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    if (const Canvas* c = g.getComponent<Canvas>()) {
      if (!c->enabled()) return std::nullopt;
      if (!canvasObject) canvasObject = &g;
    } else if (!canvasObject) {
      chain.push_back(&g);
    }
  }
  if (!canvasObject) return std::nullopt;
  ui::Placement p = ui::canvasPlacement();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    glm::vec3 s = (*it)->transform().localScale();
    p = ui::placeChild(p, layoutOf(**it), {s.x, s.y});
  }
  return p;
}

std::optional<glm::vec4> UiComponent::screenRect() const {
  auto p = placementOf(gameObject());
  if (!p) return std::nullopt;
  glm::vec4 r = p->screen();
  if (r.z <= 0.0f || r.w <= 0.0f) return std::nullopt;
  return r;
}

void RectTransform::reflect(Reflector& r) {
  field(r, "anchorMin", anchorMin);
  field(r, "anchorMax", anchorMax);
  field(r, "pivot", pivot);
  field(r, "anchoredPosition", anchoredPosition);
  field(r, "sizeDelta", sizeDelta);
}

void RectTransform::stretch(float inset) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = glm::vec2(-2.0f * inset);
}

}  // namespace engine
