// The renderer's blob shadows (see BlobShadows.h).
#include "platform/render/BlobShadows.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/render/DrawItems.h"

namespace engine::render {

namespace {

// A caster's world bounding box and how dark its blob is, before any light moves it.
struct Footprint {
  glm::vec3 lo, hi;
  glm::vec2 radii;  // of the blob
  float fade;
};

// The blob a caster makes, or none (below the ground, too wide).
bool footprintOf(const DrawItem& d, const GpuMesh& m, float groundY, Footprint& out) {
  // World bounding box of the mesh's local box.
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (int c = 0; c < 8; ++c) {
    const glm::vec3 corner = m.centre + m.halfSize * glm::vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
    const glm::vec3 w = glm::vec3(d.model * glm::vec4(corner, 1.0f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  const float above = lo.y - groundY;
  if (hi.y <= groundY) return false;
  const glm::vec2 half = glm::vec2(hi.x - lo.x, hi.z - lo.z) * 0.5f;
  const float size = std::max(half.x, half.y);
  if (size > kMaxBlobHalfSize) return false;
  out.lo = lo;
  out.hi = hi;
  out.fade = 0.6f * std::clamp(1.0f - std::max(above, 0.0f) / (4.0f * size + 1.0f), 0.15f, 1.0f);
  out.radii = half * 1.35f + glm::vec2(0.05f);
  return true;
}

// The blobs of one shadow-only light that have become one.
struct Cluster {
  glm::vec2 lo, hi;  // the footprints together, on the ground
  float alpha;
  float height;  // the parts' heights above the ground, summed
  int parts;
};

// Joins the footprint to the light's cluster it overlaps, or starts one.
void addToClusters(const Footprint& f, float alpha, float groundY, std::vector<Cluster>& mine) {
  const glm::vec2 r = f.radii;
  const glm::vec2 foot = glm::vec2(f.lo.x + f.hi.x, f.lo.z + f.hi.z) * 0.5f;
  const float height = (f.lo.y + f.hi.y) * 0.5f - groundY;
  auto hit = std::find_if(mine.begin(), mine.end(), [&](const Cluster& k) {
    return foot.x - r.x < k.hi.x && foot.x + r.x > k.lo.x && foot.y - r.y < k.hi.y && foot.y + r.y > k.lo.y;
  });
  if (hit == mine.end()) {
    mine.push_back({foot - r, foot + r, alpha, height, 1});
  } else {
    hit->lo = glm::min(hit->lo, foot - r);
    hit->hi = glm::max(hit->hi, foot + r);
    hit->alpha = std::max(hit->alpha, alpha);
    hit->height += height;
    ++hit->parts;
  }
}

// The lights that cast blobs: the main light (with `mainLight`), then the shadow-only ones.
std::vector<ExtraShadow> blobLights(const FrameDesc& frame, bool mainLight) {
  std::vector<ExtraShadow> lights;
  if (mainLight) lights.push_back({frame.lightDir, 1.0f});
  lights.insert(lights.end(), frame.extraShadows.begin(), frame.extraShadows.end());
  for (ExtraShadow& l : lights) l.dir = glm::length(l.dir) > 1e-6f ? glm::normalize(l.dir) : glm::vec3(0, -1, 0);
  return lights;
}

// The blobs of the frame's casters as quads on the ground (the disc maps onto each), black with
// each blob's alpha; with `mainLight`, the main light's blobs come first.
void blobQuads(const FrameDesc& frame, const MeshStore& meshes, bool mainLight, std::vector<FlatVertex>& v,
               std::vector<uint32_t>& idx) {
  const std::vector<ExtraShadow> lights = blobLights(frame, mainLight);
  if (lights.empty()) return;
  const float y = frame.groundY + 0.01f;
  auto addBlob = [&](glm::vec2 from, glm::vec2 to, float alpha) {
    const glm::vec4 col(0.0f, 0.0f, 0.0f, alpha);
    const uint32_t b = static_cast<uint32_t>(v.size());
    v.push_back({{from.x, y, from.y}, {0, 0}, col});
    v.push_back({{to.x, y, from.y}, {1, 0}, col});
    v.push_back({{to.x, y, to.y}, {1, 1}, col});
    v.push_back({{from.x, y, to.y}, {0, 1}, col});
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  };
  std::vector<std::vector<Cluster>> clusters(lights.size());
  for (const DrawItem& d : frame.draws) {
    const GpuMesh* m = castsShadow(d) ? meshes.find(d.mesh) : nullptr;
    Footprint f;
    if (!m || !footprintOf(d, *m, frame.groundY, f)) continue;
    for (size_t li = 0; li < lights.size(); ++li) {
      // The caster's footprint where the light carries its centre onto the ground, fading as
      // it rises (a light that grazes the ground casts no blob).
      const glm::vec3& L = lights[li].dir;
      if (L.y > -0.1f) continue;
      const float alpha = f.fade * std::clamp(lights[li].strength, 0.0f, 1.0f);
      if (mainLight && li == 0) {
        const glm::vec2 shift = glm::vec2(L.x, L.z) / -L.y * ((f.lo.y + f.hi.y) * 0.5f - frame.groundY);
        const glm::vec2 c = glm::vec2(f.lo.x + f.hi.x, f.lo.z + f.hi.z) * 0.5f + shift;
        addBlob(c - f.radii, c + f.radii, alpha);
        continue;
      }
      // A shadow-only light's blobs of overlapping casters become one, the size of their
      // footprints together, carried by the light from their mean height.
      addToClusters(f, alpha, frame.groundY, clusters[li]);
    }
  }
  for (size_t li = 0; li < clusters.size(); ++li) {
    const glm::vec3& L = lights[li].dir;
    for (const Cluster& k : clusters[li]) {
      const glm::vec2 shift = glm::vec2(L.x, L.z) / -L.y * (k.height / static_cast<float>(k.parts));
      addBlob(k.lo + shift, k.hi + shift, k.alpha);
    }
  }
}

}  // namespace

void BlobShadows::quads(const FrameDesc& frame, bool mainLight, std::vector<FlatVertex>& vertices,
                        std::vector<uint32_t>& indices) const {
  vertices.clear();
  indices.clear();
  blobQuads(frame, meshes_, mainLight, vertices, indices);
}

void BlobShadows::draw(const FrameDesc& frame, const glm::mat4& viewProj, bool mainLight) {
  std::vector<FlatVertex> v;
  std::vector<uint32_t> idx;
  blobQuads(frame, meshes_, mainLight, v, idx);
  if (idx.empty()) return;
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glDepthFunc(GL_LEQUAL);
  flat_.draw(v, idx, viewProj, flat_.disc(), glm::vec4(1.0f), 0, 1.0f);
  glDepthFunc(GL_LESS);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace engine::render
