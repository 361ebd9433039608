// What every generated mesh must be, checked the same way for the engine's shapes and the
// game's own meshes: valid (MeshData::validate), unit normals, uvs within 0..1, the bounding box
// of the given half extents around the origin, every triangle wound as its vertex normals point
// and none degenerate.
#pragma once

#include <cstddef>
#include <cstdint>

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/render/RenderTypes.h"

namespace testing_support {

// `tolerance`: how far the bounding box may lie from `halfExtents` (metres).
inline void expectWellFormedMesh(const engine::render::MeshData& m, glm::vec3 halfExtents, float tolerance = 1e-4f) {
  ASSERT_EQ(m.validate(), "");
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (size_t i = 0; i < m.vertexCount(); ++i) {
    lo = glm::min(lo, m.positions[i]);
    hi = glm::max(hi, m.positions[i]);
    ASSERT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f) << "vertex " << i;
    ASSERT_TRUE(m.uvs[i].x >= -1e-5f && m.uvs[i].x <= 1.00001f && m.uvs[i].y >= -1e-5f && m.uvs[i].y <= 1.00001f)
        << "uv of vertex " << i;
  }
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(lo[a], -halfExtents[a], tolerance) << "axis " << a;
    EXPECT_NEAR(hi[a], halfExtents[a], tolerance) << "axis " << a;
  }
  int degenerate = 0;
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    const uint32_t i0 = m.indices[3 * t], i1 = m.indices[3 * t + 1], i2 = m.indices[3 * t + 2];
    const glm::vec3 n = glm::cross(m.positions[i1] - m.positions[i0], m.positions[i2] - m.positions[i0]);
    if (glm::length(n) < 1e-9f) {
      ++degenerate;
      continue;
    }
    const glm::vec3 vertexNormals = m.normals[i0] + m.normals[i1] + m.normals[i2];
    ASSERT_GT(glm::dot(n, vertexNormals), 0.0f) << "triangle " << t << " winds inwards";
  }
  EXPECT_EQ(degenerate, 0);
}

}  // namespace testing_support
