// Where a frame differs from the one before it (see FrameDamage.h).
#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <cmath>

#include <glm/vec4.hpp>

#include "platform/camera/CameraMath.h"

namespace engine::render {

namespace {

// Above this share of the box, drawing the whole view costs about what the pieces do.
constexpr double kMostOfTheBox = 0.5;

PixelRect boxRect(const Letterbox& box) { return {box.x, box.y, box.width, box.height}; }

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The pixels that world points project to, a pixel more on each side, within the box; nullopt
// when a point is behind the eye.
std::optional<PixelRect> pointsOnScreen(const glm::mat4& viewProj, const Letterbox& box, const glm::vec3* points, int count) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < count; ++i) {
    const glm::vec4 clip = viewProj * glm::vec4(points[i], 1.0f);
    if (clip.w <= 1e-4f) return std::nullopt;
    const float nx = clip.x / clip.w, ny = clip.y / clip.w;
    x0 = std::min(x0, nx);
    x1 = std::max(x1, nx);
    y0 = std::min(y0, ny);
    y1 = std::max(y1, ny);
  }
  auto px = [&](float ndc, int origin, int size) {
    return static_cast<float>(origin) + (ndc * 0.5f + 0.5f) * static_cast<float>(size);
  };
  const float fx0 = std::max(px(x0, box.x, box.width), static_cast<float>(box.x - 2));
  const float fx1 = std::min(px(x1, box.x, box.width), static_cast<float>(box.x + box.width + 2));
  const float fy0 = std::max(px(y0, box.y, box.height), static_cast<float>(box.y - 2));
  const float fy1 = std::min(px(y1, box.y, box.height), static_cast<float>(box.y + box.height + 2));
  if (fx1 < fx0 || fy1 < fy0) return PixelRect{};
  const int ix0 = static_cast<int>(std::floor(fx0)) - 1, iy0 = static_cast<int>(std::floor(fy0)) - 1;
  const int ix1 = static_cast<int>(std::ceil(fx1)) + 1, iy1 = static_cast<int>(std::ceil(fy1)) + 1;
  return intersect({ix0, iy0, ix1 - ix0, iy1 - iy0}, boxRect(box));
}

}  // namespace

bool onlyModelsDiffer(const FrameDesc& a, const FrameDesc& b) {
  if (!(a.camera == b.camera && a.sky == b.sky && a.lightDir == b.lightDir && a.lightColor == b.lightColor &&
        a.lightIntensity == b.lightIntensity && a.ambient == b.ambient && a.groundY == b.groundY &&
        a.extraShadows == b.extraShadows && a.lines == b.lines && a.particles == b.particles && a.texts == b.texts &&
        a.ui == b.ui && a.drawScene == b.drawScene && a.draws.size() == b.draws.size()))
    return false;
  for (size_t i = 0; i < a.draws.size(); ++i) {
    const DrawItem &x = a.draws[i], &y = b.draws[i];
    if (x.mesh != y.mesh || !(x.material == y.material) || x.castShadows != y.castShadows) return false;
  }
  return true;
}

namespace {

// Adds the rectangle, or fails the whole (nullopt) when it cannot be had.
bool add(std::optional<PixelRect> r, std::vector<PixelRect>& out) {
  if (!r) return false;
  if (!r->empty()) out.push_back(*r);
  return true;
}

// Joins rectangles that overlap until none do: a pixel is never drawn twice in a frame.
void joinOverlapping(std::vector<PixelRect>& rects) {
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects.size() && !joined; ++i) {
      for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
        if (intersect(rects[i], rects[j]).empty()) continue;
        rects[i] = unite(rects[i], rects[j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
    }
  }
}

}  // namespace

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<PixelRect> sphereOnScreen(const glm::mat4& viewProj, const Letterbox& box, glm::vec3 centre, float radius) {
  glm::vec3 corners[8];
  for (int c = 0; c < 8; ++c) corners[c] = centre + radius * glm::vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
  return pointsOnScreen(viewProj, box, corners, 8);
}

std::optional<std::vector<PixelRect>> changedAreas(const FrameDesc& before, const FrameDesc& after, const Letterbox& box,
                                                   const MeshStore& meshes, const std::vector<FlatVertex>& blobsBefore,
                                                   const std::vector<FlatVertex>& blobsAfter) {
  if (box.width <= 0 || box.height <= 0 || !onlyModelsDiffer(before, after) || blobsBefore.size() != blobsAfter.size())
    return std::nullopt;
  std::vector<PixelRect> rects;
  if (after.drawScene) {
    const glm::mat4 viewProj = viewProjection(after.camera);
    auto itemAt = [&](const DrawItem& d) -> std::optional<PixelRect> {
      const GpuMesh* m = meshes.find(d.mesh);
      if (!m) return PixelRect{};  // not drawn
      const glm::vec3 c = glm::vec3(d.model * glm::vec4(m->centre, 1.0f));
      return sphereOnScreen(viewProj, box, c, m->radius * maxAxisScale(d.model));
    };
    for (size_t i = 0; i < after.draws.size(); ++i) {
      if (before.draws[i].model == after.draws[i].model) continue;
      if (!add(itemAt(before.draws[i]), rects) || !add(itemAt(after.draws[i]), rects)) return std::nullopt;
    }
    for (size_t q = 0; q + 4 <= blobsAfter.size(); q += 4) {
      bool same = true;
      for (size_t k = q; k < q + 4 && same; ++k)
        same = blobsBefore[k].pos == blobsAfter[k].pos && blobsBefore[k].color == blobsAfter[k].color;
      if (same) continue;
      glm::vec3 was[4], now[4];
      for (int k = 0; k < 4; ++k) {
        was[k] = blobsBefore[q + static_cast<size_t>(k)].pos;
        now[k] = blobsAfter[q + static_cast<size_t>(k)].pos;
      }
      if (!add(pointsOnScreen(viewProj, box, was, 4), rects) || !add(pointsOnScreen(viewProj, box, now, 4), rects))
        return std::nullopt;
    }
  }
  joinOverlapping(rects);
  double area = 0.0;
  for (const PixelRect& r : rects) area += static_cast<double>(r.width) * r.height;
  if (area > kMostOfTheBox * static_cast<double>(box.width) * box.height) return std::nullopt;
  return rects;
}

}  // namespace engine::render
