// The game's own meshes, the football and the lawn: well formed as the engine's shapes are (the
// same checks), the football's black pentagons on white hexagons, the lawn's stripes with sharp
// borders and a gentle mottle that only its seed decides.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "content/GameMeshes.h"
#include "support/MeshChecks.h"

namespace {

using engine::render::MeshData;
using game::kFootballBlack;
using game::kFootballWhite;
using game::kLawnDark;
using game::kLawnLight;
using game::makeFootball;
using game::makeLawn;

TEST(GameMeshes, AreValidOutwardWoundAndOfTheirSize) {
  {
    SCOPED_TRACE("football");
    // The football's sphere is only touched by the panel centres, not by the box corners.
    testing_support::expectWellFormedMesh(makeFootball(3, 0.5f), {0.5f, 0.5f, 0.5f}, 0.02f);
  }
  {
    SCOPED_TRACE("lawn");
    testing_support::expectWellFormedMesh(makeLawn(10.0f, 6.0f, 6, 8, 3), {5.0f, 0.0f, 3.0f});
  }
}

TEST(GameMeshes, FootballHasBlackPentagonsOnWhiteHexagons) {
  const MeshData m = makeFootball(3, 0.5f);
  ASSERT_EQ(m.colors.size(), m.vertexCount());
  auto colourTowards = [&](glm::vec3 dir) {
    dir = glm::normalize(dir);
    size_t best = 0;
    for (size_t i = 1; i < m.vertexCount(); ++i)
      if (glm::dot(m.normals[i], dir) > glm::dot(m.normals[best], dir)) best = i;
    return m.colors[best];
  };
  const float g = (1.0f + std::sqrt(5.0f)) * 0.5f;
  // The icosahedron's vertices are the pentagons' centres; its face centres the hexagons'.
  const glm::vec3 pentagonCentres[] = {{0, 1, g}, {0, -1, -g}, {1, g, 0}, {-g, 0, 1}, {g, 0, -1}};
  for (glm::vec3 p : pentagonCentres) EXPECT_EQ(colourTowards(p), kFootballBlack);
  const glm::vec3 hexagonCentres[] = {glm::vec3(0, 1, g) + glm::vec3(1, g, 0) + glm::vec3(-1, g, 0),
                                      glm::vec3(g, 0, 1) + glm::vec3(g, 0, -1) + glm::vec3(1, g, 0)};
  for (glm::vec3 h : hexagonCentres) EXPECT_EQ(colourTowards(h), kFootballWhite);
  // Pentagons cover a bit over a quarter of the ball.
  double black = 0, total = 0;
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    const uint32_t i0 = m.indices[3 * t], i1 = m.indices[3 * t + 1], i2 = m.indices[3 * t + 2];
    double area = 0.5 * glm::length(glm::cross(m.positions[i1] - m.positions[i0], m.positions[i2] - m.positions[i0]));
    total += area;
    for (uint32_t i : {i0, i1, i2}) {
      ASSERT_TRUE(m.colors[i] == kFootballBlack || m.colors[i] == kFootballWhite);
      if (m.colors[i] == kFootballBlack) black += area / 3.0;
    }
  }
  EXPECT_GT(black / total, 0.22);
  EXPECT_LT(black / total, 0.34);
}

TEST(GameMeshes, LawnStripesAlternateWithSharpBordersAndAGentleMottle) {
  const MeshData m = makeLawn(10.0f, 10.0f, 5, 8, 3, 0.06f, 7);
  ASSERT_EQ(m.colors.size(), m.vertexCount());
  // Every stripe keeps its own vertices: on a border the same point has both stripes' greens.
  int lightAtBorder = 0, darkAtBorder = 0;
  for (size_t i = 0; i < m.vertexCount(); ++i) {
    const float z = m.positions[i].z + 5.0f;  // 0 at the -Z edge, stripes 2 m wide
    const int stripe = std::min(static_cast<int>(std::floor(z / 2.0f + 1e-4f)), 4);
    const bool onBorder = std::fabs(z / 2.0f - std::round(z / 2.0f)) < 1e-4f && z > 0.1f && z < 9.9f;
    const glm::vec4 c = m.colors[i];
    const float ratio = c.g / kLawnLight.g;
    const bool light = std::fabs(ratio - 1.0f) <= 0.0601f;
    const bool dark = std::fabs(c.g / kLawnDark.g - 1.0f) <= 0.0601f;
    ASSERT_TRUE(light != dark) << "vertex " << i << " green " << c.g;
    if (onBorder) (light ? lightAtBorder : darkAtBorder)++;
    else EXPECT_EQ(light, stripe % 2 == 0) << "vertex " << i << " at z " << z;
    EXPECT_EQ(c.a, 1.0f);
  }
  EXPECT_EQ(lightAtBorder, darkAtBorder);
  EXPECT_EQ(lightAtBorder, 4 * 9);  // four borders of nine points
  // The mottle varies (not one flat green per stripe) and does not depend on anything but the seed.
  std::vector<float> greens;
  for (const glm::vec4& c : m.colors) greens.push_back(c.g);
  std::sort(greens.begin(), greens.end());
  EXPECT_GT(std::unique(greens.begin(), greens.end()) - greens.begin(), 40);
  EXPECT_EQ(makeLawn(10.0f, 10.0f, 5, 8, 3, 0.06f, 7).colors, m.colors);
  EXPECT_NE(makeLawn(10.0f, 10.0f, 5, 8, 3, 0.06f, 8).colors, m.colors);
}

}  // namespace
