// The flat items of the renderer's 3D view (see FlatItems3D.h).
#include "platform/render/FlatItems3D.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/lang/Language.h"
#include "platform/render/DrawItems.h"
#include "platform/render/FlatDrawer.h"
#include "platform/render/TextCache.h"

namespace engine::render {

void FlatItems3D::drawTexts(const FrameDesc& frame, const glm::mat4& viewProj, int pixelSize) {
  for (const TextItem3D& t : frame.texts) {
    if (t.height <= 0.0f) continue;
    const CachedText* c = texts_.get(tr(t.text), pixelSize, t.bold, 0, AlignH::Center, true);
    if (!c) continue;
    const float h = t.height * static_cast<float>(c->height) / static_cast<float>(c->lineHeight);
    const float w = h * static_cast<float>(c->width) / static_cast<float>(c->height);
    const glm::vec4 white(1.0f);
    if (t.backing.a > 0.0f) {
      // A plate a little larger than the text, in its plane, under its glyphs.
      const float x = w / 2 + 0.3f * t.height, y = h / 2 + 0.12f * t.height;
      std::vector<FlatVertex> plate{
          {{-x, -y, 0}, {0, 0}, white}, {{x, -y, 0}, {1, 0}, white}, {{x, y, 0}, {1, 1}, white}, {{-x, y, 0}, {0, 1}, white}};
      flat_.draw(plate, {0, 1, 2, 0, 2, 3}, viewProj * t.model, flat_.white(), t.backing, 0, 1.0f);
    }
    // Seen from the back of its plane (the eye on its +Z side), the text is drawn mirrored on
    // the quad so that it still reads from left to right.
    const glm::vec3 origin(t.model[3]), front(t.model * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f));
    const bool behind = glm::dot(frame.camera.position - origin, front) < 0.0f;
    const float u0 = behind ? 1.0f : 0.0f, u1 = 1.0f - u0;
    std::vector<FlatVertex> v{{{-w / 2, -h / 2, 0}, {u0, 0}, white},
                              {{w / 2, -h / 2, 0}, {u1, 0}, white},
                              {{w / 2, h / 2, 0}, {u1, 1}, white},
                              {{-w / 2, h / 2, 0}, {u0, 1}, white}};
    flat_.draw(v, {0, 1, 2, 0, 2, 3}, viewProj * t.model, c->tex, t.color, 0, 1.0f);
  }
}

void FlatItems3D::drawLines(const FrameDesc& frame, const glm::mat4& viewProj) {
  std::vector<FlatVertex> v;
  std::vector<uint32_t> idx;
  const CameraParams& cam = frame.camera;
  const glm::vec3 camRight = cam.rotation * glm::vec3(1, 0, 0);
  for (const LineItem& line : frame.lines) {
    const size_t n = line.points.size();
    if (n < 2 || line.width <= 0.0f) continue;
    const uint32_t base = static_cast<uint32_t>(v.size());
    for (size_t i = 0; i < n; ++i) {
      const glm::vec3& p = line.points[i];
      glm::vec3 tangent = line.points[std::min(i + 1, n - 1)] - line.points[i > 0 ? i - 1 : 0];
      glm::vec3 side = glm::cross(tangent, cam.position - p);
      float len = glm::length(side);
      side = len > 1e-8f ? side / len : camRight;
      side *= line.width * 0.5f;
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      glm::vec4 c = line.color;
      if (line.fade) c.a *= t;
      v.push_back({p - side, {t, 0.0f}, c});
      v.push_back({p + side, {t, 1.0f}, c});
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
      uint32_t a = base + 2 * i;
      idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
  }
  flat_.draw(v, idx, viewProj, flat_.white(), glm::vec4(1.0f), 0, 1.0f);
}

void FlatItems3D::drawParticles(const FrameDesc& frame, const glm::mat4& viewProj) {
  if (frame.particles.empty()) return;
  const CameraParams& cam = frame.camera;
  const glm::vec3 right = cam.rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = cam.rotation * glm::vec3(0, 1, 0);
  const glm::vec3 fwd = cameraForward(cam);
  std::vector<const ParticleItem*> alpha, additive;
  for (const ParticleItem& p : frame.particles) {
    if (p.size <= 0.0f) continue;
    (p.additive ? additive : alpha).push_back(&p);
  }
  std::stable_sort(alpha.begin(), alpha.end(), [&](const ParticleItem* a, const ParticleItem* b) {
    return glm::dot(a->position - cam.position, fwd) > glm::dot(b->position - cam.position, fwd);
  });
  auto build = [&](const std::vector<const ParticleItem*>& list) {
    std::vector<FlatVertex> v;
    std::vector<uint32_t> idx;
    for (const ParticleItem* p : list) {
      const glm::vec3 r = right * (p->size * 0.5f), u = up * (p->size * 0.5f);
      const uint32_t b = static_cast<uint32_t>(v.size());
      v.push_back({p->position - r - u, {0, 0}, p->color});
      v.push_back({p->position + r - u, {1, 0}, p->color});
      v.push_back({p->position + r + u, {1, 1}, p->color});
      v.push_back({p->position - r + u, {0, 1}, p->color});
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    flat_.draw(v, idx, viewProj, flat_.disc(), glm::vec4(1.0f), 0, 1.0f);
  };
  blendAlpha();
  build(alpha);
  blendAdditive();
  build(additive);
  blendAlpha();
}

}  // namespace engine::render
