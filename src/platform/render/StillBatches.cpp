// The CPU side of the still batches (see StillBatches.h).
#include "platform/render/StillBatches.h"

#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>

namespace engine::render {

void appendInWorld(const std::vector<PackedVertex>& vertices, const std::vector<uint32_t>& indices, const DrawItem& item,
                   std::vector<PackedVertex>& outV, std::vector<uint32_t>& outI) {
  const glm::mat4& m = item.model;
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling, where
  // the model matrix itself would tilt them.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(m));
  const glm::vec4 tint = item.material.color;
  const bool vertexColors = item.material.vertexColors;
  // Taken before any vertex is appended: with 100 vertices already in `outV`, the mesh's index 2
  // becomes 102.
  const uint32_t base = static_cast<uint32_t>(outV.size());
  outV.reserve(outV.size() + vertices.size());
  for (const PackedVertex& v : vertices) {
    PackedVertex w;
    w.pos = glm::vec3(m * glm::vec4(v.pos, 1.0f));
    const glm::vec3 n = normalMatrix * v.normal;
    const float len = glm::length(n);
    // A zero normal stays zero instead of turning into NaN through a division by zero.
    w.normal = len > 0.0f ? n / len : n;
    w.uv = v.uv;
    w.color = vertexColors ? tint * v.color : tint;
    outV.push_back(w);
  }
  outI.reserve(outI.size() + indices.size());
  for (uint32_t i : indices) outI.push_back(base + i);
}

namespace {

// FNV-1a over raw bytes: the model matrix's floats are compared bit for bit.
uint64_t mix(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

// Each field's hash seeds the next, so the order of the calls is part of the result. Fields are
// hashed singly so that padding bytes in the structs cannot enter. `meshVersion` tells apart two
// contents of one mesh handle.
uint64_t fingerprint(const DrawItem& item, uint64_t meshVersion) {
  uint64_t h = 14695981039346656037ull;
  h = mix(h, &item.mesh, sizeof(item.mesh));
  h = mix(h, &meshVersion, sizeof(meshVersion));
  h = mix(h, &item.model, sizeof(item.model));
  const Material& m = item.material;
  h = mix(h, &m.color, sizeof(m.color));
  h = mix(h, &m.texture, sizeof(m.texture));
  const unsigned char flags[4] = {m.unlit, m.vertexColors, m.doubleSided, item.castShadows};
  return mix(h, flags, sizeof(flags));
}

void StillItems::next() {
  // After the swap `last_` holds the frame just ended. An item that skips one frame is therefore
  // forgotten and starts again at 0.
  std::swap(last_, now_);
  now_.clear();
}

// An item drawn unchanged in three successive frames gets 0, 1, 2. Identical items within one
// frame get the same count, since only `last_` is read.
uint32_t StillItems::seen(const DrawItem& item, uint64_t meshVersion) {
  const uint64_t f = fingerprint(item, meshVersion);
  auto it = last_.find(f);
  const uint32_t before = it == last_.end() ? 0 : it->second + 1;
  now_[f] = before;
  return before;
}

}  // namespace engine::render
