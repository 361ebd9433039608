// The table of meshes by name: a mesh registered with kMeasuredRadius is not built when it is
// registered, only the first time its bounding sphere is asked for, and then once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/MeshRenderer.h"

namespace {

using engine::render::MeshData;

MeshData meshOf(const std::vector<glm::vec3>& points) {
  MeshData m;
  for (const glm::vec3& p : points) {
    m.positions.push_back(p);
    m.normals.push_back({0, 1, 0});
    m.uvs.push_back({0, 0});
  }
  return m;
}

TEST(MeshTable, AMeasuredRadiusIsTheFarthestVertexBuiltOnceWhenFirstAskedFor) {
  struct Case {
    const char* label;
    std::vector<glm::vec3> points;
    float radius;
  };
  const Case cases[] = {
      {"a 3-4-5 corner is 5 out", {{0, 0, 0}, {3, 4, 0}, {-1, 0, 0}}, 5.0f},
      {"the farthest counts, on any side", {{0, -2, 0}, {0, 0, 0.5f}}, 2.0f},
      {"no vertices at all: the smallest radius", {}, 0.01f},
      {"a point at the origin: the smallest radius", {{0, 0, 0}}, 0.01f},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string name = "measured mesh " + std::to_string(n++);
    int built = 0;
    engine::registerMesh(name, {[&built, points = c.points](int) {
                                  ++built;
                                  return meshOf(points);
                                },
                                false, engine::kMeasuredRadius});
    EXPECT_EQ(built, 0) << "registering builds nothing";
    EXPECT_TRUE(engine::isMeshName(name));
    EXPECT_FLOAT_EQ(engine::meshUnitRadius(name), c.radius);
    EXPECT_EQ(built, 1);
    EXPECT_FLOAT_EQ(engine::meshUnitRadius(name), c.radius);
    EXPECT_EQ(built, 1) << "measured once";
  }
}

TEST(MeshTable, AGivenRadiusIsKeptAndAnUnknownNameHasTheDefault) {
  int built = 0;
  engine::registerMesh("given radius mesh", {[&built](int) {
                                               ++built;
                                               return meshOf({{9, 0, 0}});
                                             },
                                             false, 0.3f});
  EXPECT_FLOAT_EQ(engine::meshUnitRadius("given radius mesh"), 0.3f);
  EXPECT_EQ(built, 0);
  EXPECT_FLOAT_EQ(engine::meshUnitRadius("no mesh of this name"), 0.5f);
}

}  // namespace
