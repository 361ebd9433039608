// The training cone's mesh: whole, inside its unit size, standing on its base, its sides facing
// out, orange with a white band.
#include <algorithm>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "content/GameMeshes.h"

namespace {

TEST(TrainingCone, AWholeConeInsideItsUnitSizeWithItsSidesFacingOut) {
  for (int segments : {20, 12, 8, 2}) {
    SCOPED_TRACE(segments);
    const engine::render::MeshData m = game::makeTrainingCone(segments);
    ASSERT_EQ(m.validate(), "");
    ASSERT_EQ(m.colors.size(), m.positions.size());
    float lowest = 1.0f, highest = -1.0f;
    int orange = 0, white = 0;
    for (size_t i = 0; i < m.positions.size(); ++i) {
      const glm::vec3 p = m.positions[i];
      EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), 0.5f + 1e-5f);
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
      if (m.colors[i] == game::kConeOrange) ++orange;
      else if (m.colors[i] == game::kConeWhite) ++white;
      else ADD_FAILURE() << "a vertex of neither colour";
      // Away from the axis, a side's normal points away from it too.
      const glm::vec2 out{p.x, p.z};
      if (glm::length(out) > 0.1f && std::abs(m.normals[i].y) < 0.9f) {
        EXPECT_GT(glm::dot(glm::vec2(m.normals[i].x, m.normals[i].z), out), 0.0f);
      }
    }
    EXPECT_FLOAT_EQ(lowest, -0.5f) << "stands on its base";
    EXPECT_FLOAT_EQ(highest, 0.5f);
    EXPECT_GT(orange, white);
    EXPECT_GT(white, 0) << "the white band";
    // Triangles wound so that their face normal agrees with their vertices' normals.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
      const glm::vec3 face = glm::cross(b - a, c - a);
      if (glm::length(face) < 1e-9f) continue;
      EXPECT_GT(glm::dot(face, m.normals[m.indices[t]]), 0.0f) << "triangle " << t / 3;
    }
  }
}

}  // namespace
