// The footballer generator: every part mesh is well formed, wound as its normals point and
// faces outwards; a baked figure stands on the ground at its shape's height facing +Z in its
// colours; the shapes differ in width; baked figures append into one mesh where they are put.
#include <algorithm>
#include <limits>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/FootballerMeshes.h"
#include "platform/graphics/MeshRenderer.h"

namespace {

namespace figure = game::figure;
using engine::render::MeshData;

struct Box {
  glm::vec3 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
};
Box boundsOf(const MeshData& m) {
  Box b;
  for (const glm::vec3& p : m.positions) {
    b.lo = glm::min(b.lo, p);
    b.hi = glm::max(b.hi, p);
  }
  return b;
}

TEST(FootballerMeshes, EveryPartIsWellFormedAndFacesOutwards) {
  for (const figure::BodyShape& shape : figure::bodyShapes()) {
    for (const char* part : {"torso", "shorts", "upper arm", "forearm", "hand", "glove", "thigh", "shin", "boot", "head"}) {
      SCOPED_TRACE(shape.name + " " + part);
      const MeshData m = figure::makePartMesh(shape, part);
      ASSERT_GT(m.triangleCount(), 20u);
      EXPECT_EQ(m.validate(), "");
      // Each face winds the way its vertices' normals point (so it is lit and culled right).
      size_t agree = 0;
      for (size_t t = 0; t < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) > 0.0f) ++agree;
      }
      EXPECT_GT(static_cast<double>(agree), 0.97 * static_cast<double>(m.triangleCount()));
      // And outwards: nearly every face turns away from the part's middle (the head's eyes and
      // brows are small boxes whose inner sides are buried in it).
      const Box box = boundsOf(m);
      const glm::vec3 mid = (box.lo + box.hi) * 0.5f;
      size_t out = 0;
      for (size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 p0 = m.positions[m.indices[t]], p1 = m.positions[m.indices[t + 1]], p2 = m.positions[m.indices[t + 2]];
        if (glm::dot(glm::cross(p1 - p0, p2 - p0), (p0 + p1 + p2) / 3.0f - mid) >= 0.0f) ++out;
      }
      EXPECT_GT(static_cast<double>(out), 0.85 * static_cast<double>(m.triangleCount()));
    }
  }
  EXPECT_TRUE(figure::makePartMesh(figure::bodyShape("regular"), "wings").positions.empty());
  EXPECT_TRUE(figure::makeNumberMesh(100).positions.empty());
  EXPECT_TRUE(figure::makeNumberMesh(-1).positions.empty());
  EXPECT_GT(boundsOf(figure::makeNumberMesh(10)).hi.x - boundsOf(figure::makeNumberMesh(10)).lo.x,
            1.5f * (boundsOf(figure::makeNumberMesh(7)).hi.x - boundsOf(figure::makeNumberMesh(7)).lo.x));
}

TEST(FootballerMeshes, ABakedFigureStandsOnTheGroundAtItsHeightFacingForwardInItsColours) {
  figure::FigureColours colours;
  colours.kit = {0.1f, 0.2f, 0.9f, 1.0f};
  float slimWidth = 0.0f, stockyWidth = 0.0f;
  for (const figure::BodyShape& shape : figure::bodyShapes()) {
    SCOPED_TRACE(shape.name);
    const MeshData m = figure::makeFootballerMesh(shape, {}, colours);
    EXPECT_EQ(m.validate(), "");
    ASSERT_EQ(m.colors.size(), m.positions.size());
    const Box b = boundsOf(m);
    EXPECT_NEAR(b.lo.y, 0.0f, 0.01f) << "the soles on the ground";
    EXPECT_NEAR(b.hi.y, shape.height(), 0.08f) << "hair included";
    EXPECT_GT(b.hi.y, 1.6f);
    EXPECT_LT(b.hi.y, 2.05f);
    EXPECT_GT(b.hi.z, -b.lo.z) << "the toes and the face point +Z";
    // The kit's colour is painted where the chest is.
    const size_t kit = static_cast<size_t>(std::count(m.colors.begin(), m.colors.end(), colours.kit));
    EXPECT_GT(kit, 100u);
    if (shape.name == "slim") slimWidth = b.hi.x - b.lo.x;
    if (shape.name == "stocky") stockyWidth = b.hi.x - b.lo.x;
  }
  EXPECT_GT(stockyWidth, slimWidth * 1.2f);
  // A keeper's gloves replace the hands; a bald figure has no hair above the head.
  figure::FigureStyle keeper;
  keeper.keeper = true;
  keeper.hairStyle = "bald";
  const MeshData k = figure::makeFootballerMesh(figure::bodyShape("regular"), keeper, colours);
  EXPECT_GT(std::count(k.colors.begin(), k.colors.end(), colours.gloves), 50);
  EXPECT_EQ(std::count(k.colors.begin(), k.colors.end(), colours.hair), 0);
}

TEST(FootballerMeshes, FiguresAppendIntoOneMeshWhereTheyArePut) {
  const MeshData one = figure::makeFootballerMesh(figure::bodyShape("regular"), {}, {});
  MeshData stand;
  for (int i = 0; i < 3; ++i)
    figure::appendMesh(stand, one, glm::translate(glm::mat4(1.0f), glm::vec3(2.0f * static_cast<float>(i), 0.5f, 0.0f)),
                       glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(stand.validate(), "");
  EXPECT_EQ(stand.vertexCount(), 3 * one.vertexCount());
  EXPECT_EQ(stand.triangleCount(), 3 * one.triangleCount());
  const Box b = boundsOf(stand), o = boundsOf(one);
  EXPECT_NEAR(b.hi.x - b.lo.x, (o.hi.x - o.lo.x) + 4.0f, 1e-3f);
  EXPECT_NEAR(b.lo.y, o.lo.y + 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(stand.colors.back().r, one.colors.back().r * 0.5f);
  EXPECT_FLOAT_EQ(stand.colors.back().g, one.colors.back().g);
}

// The parts' bounding spheres, measured when a frame first asks for them, reach the farthest
// vertex of each part (a part drawn with a smaller one would be culled while still in view).
TEST(FootballerMeshes, EachRegisteredPartsBoundingSphereReachesItsFarthestVertex) {
  figure::registerFootballerMeshes();
  for (const figure::BodyShape& shape : figure::bodyShapes()) {
    for (const char* part : {"torso", "head", "boot", "glove"}) {
      SCOPED_TRACE(shape.name + " " + part);
      float farthest = 0.0f;
      for (const glm::vec3& p : figure::makePartMesh(shape, part).positions) farthest = std::max(farthest, glm::length(p));
      ASSERT_GT(farthest, 0.05f);
      EXPECT_FLOAT_EQ(engine::meshUnitRadius(figure::partMeshName(shape.name, part)), farthest);
    }
  }
}

}  // namespace
