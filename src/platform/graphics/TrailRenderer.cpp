// TrailRenderer (see TrailRenderer.h): point recording and ageing. Depends on the engine core.
#include "platform/graphics/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

void TrailRenderer::reflect(Reflector& r) {
  field(r, "time", time_);
  field(r, "width", width);
  field(r, "color", color);
  field(r, "minVertexDistance", minVertexDistance);
}

void TrailRenderer::setTime(float seconds) {
  // A NaN fails the comparison and so becomes 0 as well.
  time_ = seconds > 0.0f ? seconds : 0.0f;
  if (time_ <= 0.0f) points_.clear();
}

void TrailRenderer::onEnable() { points_.clear(); }

void TrailRenderer::dropOld(double now) {
  auto firstKept =
      std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born <= static_cast<double>(time_); });
  points_.erase(points_.begin(), firstKept);
}

void TrailRenderer::update() {
  if (time_ <= 0.0f || !world().framesDrawn()) {
    points_.clear();
    return;
  }
  const double now = world().time().timePrecise();
  dropOld(now);
  const glm::vec3 p = transform().position();
  if (!points_.empty() && glm::distance(points_.back().position, p) < minVertexDistance) return;
  points_.push_back({p, now});
  const size_t cap = std::max<size_t>(maxPoints, 2);
  if (points_.size() > cap) {
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(points_.size() - cap));
  }
}

}  // namespace engine
