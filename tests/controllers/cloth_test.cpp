// The cloth: one vertex's step (springs, limit, spheres with and without a body), the net that
// owns a cloth, and the goal net of a level struck by a goal.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "controllers/ClothNet.h"
#include "controllers/ClothVertex.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/render/MeshGen.h"
#include "support/SceneFixture.h"

namespace {

using game::ClothSphere;
using game::clothSphereOf;
using game::ClothVertex;

// Step length in seconds. With mass 1, one step from rest gives a velocity of force times 0.02,
// which is how the expected values below are written.
constexpr float kDt = 0.02f;

// A step with only the springs (no wind, weight or drag, no limit in reach).
void springStep(ClothVertex& v, float maxTension) {
  v.simulateClothVertex(1.0f, 0.0f, 1.0f, 0.0f, glm::vec3(0.0f), 1.0f, maxTension, std::span<ClothSphere>{}, kDt);
}

// The largest bulge can't reveal a NaN, because std::max(back, NaN) returns back, so positions are
// checked for it separately.
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(ClothVertexLinks, EachTriangleGivesASpringPerEdgeInItsOwnOrder) {
  // Two triangles sharing the edge 0-2: vertex 0 gets (1, 2) from the first and (2, 3) from the second.
  std::vector<ClothVertex> v{{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {1, 1, 0}}, {3, {0, 2, 0}}};
  const std::vector<int> tris{0, 1, 2, 0, 2, 3};
  // Links are pointers into v, so the vector has to hold all its vertices before the first call
  // and must not grow afterwards.
  for (auto& x : v) x.addNeighbors(v, tris);
  ASSERT_EQ(v[0].neighbors().size(), 4u);
  EXPECT_EQ(v[0].neighbors()[0].neighbor, &v[1]);
  EXPECT_EQ(v[0].neighbors()[1].neighbor, &v[2]);
  EXPECT_EQ(v[0].neighbors()[2].neighbor, &v[2]);
  EXPECT_EQ(v[0].neighbors()[3].neighbor, &v[3]);
  // The radius is the mean length of the links, and the shared edge counts twice: 1, 1.414, 1.414
  // and 2 give 5.828 / 4 = 1.457.
  EXPECT_FLOAT_EQ(v[0].radius, (1.0f + 2 * std::sqrt(2.0f) + 2.0f) / 4.0f);
  // c of a triangle links b first, then a.
  ASSERT_EQ(v[3].neighbors().size(), 2u);
  EXPECT_EQ(v[3].neighbors()[0].neighbor, &v[2]);
  EXPECT_EQ(v[3].neighbors()[1].neighbor, &v[0]);
}

// Linking a whole cloth in one pass gives every vertex the springs addNeighbors gives it, in
// the same order, to the same vertices, with the same rest lengths and radius.
TEST(ClothVertexLinks, LinkingAllAtOnceGivesEachVertexTheSpringsOfLinkingItAlone) {
  struct Case {
    const char* what;
    std::vector<int> order;  // the index of each vertex (its place, unless shuffled)
    std::vector<int> triangles;
  };
  const engine::render::MeshData grid = engine::render::makeGrid(1.0f, 1.0f, 4, 3);
  std::vector<int> gridOrder(grid.positions.size());
  for (size_t i = 0; i < gridOrder.size(); ++i) gridOrder[i] = static_cast<int>(i);
  const Case cases[] = {
      {"a grid as the net builds it", gridOrder, std::vector<int>(grid.indices.begin(), grid.indices.end())},
      {"corners repeated within a triangle", {0, 1, 2, 3}, {0, 0, 1, 2, 3, 2, 1, 3, 1, 3, 3, 3}},
      {"indices outside the vertices and a partial triangle", {0, 1, 2, 3}, {0, 7, 1, -1, 2, 3, 3, 1, 2, 0, 1}},
      {"vertices whose index is not their place", {2, 0, 3, 1}, {0, 1, 2, 2, 3, 0, 1, 3, 5}},
      {"no triangles", {0, 1, 2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ClothVertex> alone, together;
    for (size_t i = 0; i < c.order.size(); ++i) {
      const glm::vec3 p = i < grid.positions.size() ? grid.positions[i] * 2.0f + glm::vec3(0.1f * static_cast<float>(i * i), 0, 0)
                                                    : glm::vec3(static_cast<float>(i), 0, 0);
      alone.emplace_back(c.order[i], p);
      together.emplace_back(c.order[i], p);
    }
    for (ClothVertex& v : alone) v.addNeighbors(alone, c.triangles);
    ClothVertex::linkAll(together, c.triangles);
    size_t springs = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
      SCOPED_TRACE("vertex " + std::to_string(i));
      const auto& a = alone[i].neighbors();
      const auto& t = together[i].neighbors();
      ASSERT_EQ(t.size(), a.size());
      for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(t[k].neighbor - together.data(), a[k].neighbor - alone.data()) << "spring " << k;
        EXPECT_EQ(t[k].distance, a[k].distance) << "spring " << k;
      }
      EXPECT_EQ(together[i].radius, alone[i].radius);
      springs += a.size();
    }
    if (!c.triangles.empty()) {
      EXPECT_GT(springs, 0u) << "the case links something";
    }
  }
}

TEST(ClothVertexStep, SpringsPullWhenLongPushWhenShortAndTheLimitCutsTheSum) {
  struct Case {
    const char* what;
    glm::vec3 neighbourNow;  // where the neighbour is at the step (it was built at (1, 0, 0))
    float maxTension;
    glm::vec3 velocity;  // expected after one step from rest
  };
  const Case cases[] = {
      {"stretched spring pulls towards the neighbour", {2, 0, 0}, 1e6f, {1.0f * kDt, 0, 0}},
      {"compressed spring pushes away", {0.5f, 0, 0}, 1e6f, {-0.5f * kDt, 0, 0}},
      {"the limit caps the summed force", {3, 0, 0}, 0.5f, {0.5f * kDt, 0, 0}},
      {"a limit of 0 leaves no force", {3, 0, 0}, 0.0f, {0, 0, 0}},
      {"coincident vertices exert nothing", {0, 0, 0}, 1e6f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<ClothVertex> v{{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {5, 5, 5}}};
    const std::vector<int> tris{0, 1, 2};
    v[0].addNeighbors(v, tris);
    v[1].vertex = c.neighbourNow;
    v[2].vertex = {0, 0, 0};  // built far away, now on the vertex: no force whatever its rest length
    springStep(v[0], c.maxTension);
    EXPECT_NEAR(v[0].velocity.x, c.velocity.x, 1e-6f) << c.what;
    EXPECT_NEAR(glm::length(v[0].velocity - c.velocity), 0.0f, 1e-6f) << c.what;
    EXPECT_EQ(v[0].vertex, glm::vec3(0.0f)) << c.what << ": the step itself never moves the vertex";
  }
}

TEST(ClothVertexStep, WindWeightAndQuadraticDragMakeTheBaseAcceleration) {
  ClothVertex v(0, {0, 0, 0});
  v.velocity = {0, 0, 2};
  // wind (1, 0, 0); weight 3 * mass 2 down; drag 0.5 * |v| * v = (0, 0, 2); then / mass 2.
  v.simulateClothVertex(1.0f, 0.5f, 2.0f, 3.0f, glm::vec3(1, 0, 0), 1.0f, 1e6f, std::span<ClothSphere>{}, 1.0f);
  // The vertex has no links, so no spring adds to the sum. The force (1, -6, -2) over mass 2 gives
  // (0.5, -3, -1), and the step of one second takes the z velocity from 2 to 2 - 1 = 1.
  EXPECT_NEAR(v.acceleration().x, 0.5f, 1e-6f);
  EXPECT_NEAR(v.acceleration().y, -3.0f, 1e-6f);
  EXPECT_NEAR(v.acceleration().z, -1.0f, 1e-6f);
  EXPECT_NEAR(v.velocity.z, 1.0f, 1e-6f);
}

TEST(ClothVertexSpheres, ContactsWithoutABody) {
  struct Case {
    const char* what;
    glm::vec3 vertex, velocity;
    bool linked;  // belongs to a triangle (radius 0.5) or alone (radius 0)
    glm::vec3 vertexAfter, velocityAfter;
  };
  // One sphere of radius 1 at the origin.
  const Case cases[] = {
      {"inside: put on the sphere grown by the radius, pushed out by its speed",
       {0, 0.5f, 0},
       {0, -2, 0},
       true,
       {0, 1.5f, 0},
       {0, 0, 0}},
      {"outside every sphere: kept", {0, 3, 0}, {1, 0, 0}, true, {0, 3, 0}, {1, 0, 0}},
      {"at the centre: stays at the centre, speed untouched", {0, 0, 0}, {0, 0, 1}, true, {0, 0, 0}, {0, 0, 1}},
      {"a lone vertex just outside the bare sphere: no contact", {0, 1.2f, 0}, {0, -1, 0}, false, {0, 1.2f, 0}, {0, -1, 0}},
      {"a lone vertex inside the sphere: no contact either", {0, 0.5f, 0}, {0, -2, 0}, false, {0, 0.5f, 0}, {0, -2, 0}},
      {"a lone vertex at the centre: kept", {0, 0, 0}, {0, 0, 1}, false, {0, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    std::vector<ClothVertex> v{{0, c.vertex}, {1, c.vertex + glm::vec3(0.5f, 0, 0)}, {2, c.vertex + glm::vec3(0, 0, 0.5f)}};
    if (c.linked) v[0].addNeighbors(v, std::vector<int>{0, 1, 2});
    ClothSphere s{{0, 0, 0}, 1.0f};
    v[0].velocity = c.velocity;
    // springs at rest length: only the sphere acts
    v[0].simulateClothVertex(1.0f, 0.0f, 1.0f, 0.0f, glm::vec3(0.0f), 1.0f, 1e6f, std::span<ClothSphere>(&s, 1), kDt);
    EXPECT_NEAR(glm::distance(v[0].vertex, c.vertexAfter), 0.0f, 1e-5f) << c.what;
    EXPECT_NEAR(glm::distance(v[0].velocity, c.velocityAfter), 0.0f, 1e-5f) << c.what;
  }
}

TEST(ClothVertexSpheres, ABodyAndTheVertexShareTheirMomentumAlongTheNormal) {
  // A vertex of a small triangle (a vertex in none touches no sphere), inside the sphere.
  std::vector<ClothVertex> tri{{0, {0, 0.9f, 0.1f}}, {1, {0.05f, 0.9f, 0.1f}}, {2, {0, 0.9f, 0.15f}}};
  tri[0].addNeighbors(tri, std::vector<int>{0, 1, 2});
  ClothVertex& v = tri[0];
  v.velocity = {0.5f, -1.0f, 0};
  ClothSphere s{{0, 0, 0}, 1.0f, true, 0.45f, {2, 3, 0}, {0, 0, 0}};
  const float m = 0.05f;
  const glm::vec3 n = glm::normalize(v.vertex);
  const float before = s.mass * glm::dot(s.velocity, n) + m * glm::dot(v.velocity, n);
  const glm::vec3 bodyV = s.velocity;
  const glm::vec3 vertexSide = v.velocity - n * glm::dot(v.velocity, n);
  v.simulateClothVertex(0.0f, 0.0f, m, 0.0f, glm::vec3(0.0f), 1.0f, 1e6f, std::span<ClothSphere>(&s, 1), 0.0f);
  const float after = s.mass * glm::dot(s.velocity, n) + m * glm::dot(v.velocity, n);
  EXPECT_NEAR(after, before, 1e-5f) << "momentum along the normal is kept";
  EXPECT_NEAR(glm::dot(s.velocity, n), glm::dot(v.velocity, n), 1e-5f) << "both leave with one normal speed";
  EXPECT_NEAR(glm::length((s.velocity - n * glm::dot(s.velocity, n)) - (bodyV - n * glm::dot(bodyV, n))), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length((v.velocity - n * glm::dot(v.velocity, n)) - vertexSide), 0.0f, 1e-5f);
  const glm::vec3 spin = glm::cross(s.velocity, bodyV) / (s.mass + m);
  EXPECT_NEAR(glm::length(s.angularVelocity - spin), 0.0f, 1e-5f);
}

class ClothSphereOfACollider : public testing_support::SceneFixture {};

TEST_F(ClothSphereOfACollider, ItsRadiusIsTheColliderRadiusTimesTheLargestScaleAxis) {
  struct Case {
    glm::vec3 scale;
    float radius;
  };
  // A collider of radius 0.5 on an object at (0, 1, 0) scaled so.
  for (const Case& c : {Case{{1, 1, 1}, 0.5f}, Case{{1, 1, 3}, 1.5f}, Case{{3, 1, 1}, 1.5f}, Case{{1, 2, 1}, 1.0f},
                        Case{{0.5f, 0.5f, 0.5f}, 0.25f}}) {
    SCOPED_TRACE(testing::Message() << "scale (" << c.scale.x << ", " << c.scale.y << ", " << c.scale.z << ")");
    restart();
    engine::SphereCollider* collider = nullptr;
    loadScene("Sphere", [&] {
      auto& o = newObject("Sphere", {0, 1, 0});
      o.transform().setLocalScale(c.scale);
      collider = &o.addComponent<engine::SphereCollider>();
      collider->radius = 0.5f;
    });
    ClothSphere s = clothSphereOf(*collider);
    EXPECT_FLOAT_EQ(s.radius, c.radius);
    EXPECT_EQ(s.centre, glm::vec3(0, 1, 0));
    EXPECT_FALSE(s.hasBody);
    // A vertex of a small triangle (radius 0.05) straight above the centre, on the scaled
    // sphere's surface: the sphere is that big upwards too, and its contact lifts the vertex
    // by its own radius.
    const glm::vec3 at{0.0f, 1.0f + c.radius, 0.0f};
    std::vector<ClothVertex> tri{{0, at}, {1, at + glm::vec3(0.05f, 0, 0)}, {2, at + glm::vec3(0, 0, 0.05f)}};
    tri[0].addNeighbors(tri, std::vector<int>{0, 1, 2});
    ASSERT_FLOAT_EQ(tri[0].radius, 0.05f);
    tri[0].simulateClothVertex(1.0f, 0.0f, 1.0f, 0.0f, glm::vec3(0.0f), 1.0f, 1e6f, std::span<ClothSphere>(&s, 1), kDt);
    EXPECT_NEAR(tri[0].vertex.y, 1.0f + c.radius + 0.05f, 1e-5f);
  }
}

// A net built in code: a 2 x 1 m square of 10 x 5 cells facing the ball, at z = 5.
class ClothNetScene : public testing_support::SceneFixture {
 protected:
  game::ClothNet& net(bool push) {
    auto& o = newObject("Net", {0, 1, 5});
    o.transform().setLocalScale({2, 1, 1});
    o.addComponent<engine::MeshRenderer>().mesh = "quad";
    auto& cloth = o.addComponent<game::ClothNet>();
    cloth.columns = 10;
    cloth.rows = 5;
    cloth.pushBodies = push;
    return cloth;
  }
  float maxBack(const game::ClothNet& cloth) {
    float back = 0.0f;
    for (const auto& v : cloth.vertices()) back = std::max(back, v.vertex.z - 5.0f);
    return back;
  }
  // The cloth scene with the net (pushing balls or not) and a ball 1 m before it, floating
  // without gravity, after its first frame.
  std::pair<game::ClothNet*, engine::Rigidbody*> netBeforeABall(bool push) {
    game::ClothNet* cloth = nullptr;
    engine::GameObject* b = nullptr;
    loadScene("Cloth", [&] {
      cloth = &net(push);
      b = &ball("Ball", {0, 1, 4});
    });
    auto* body = b->getComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    frame();
    return {cloth, body};
  }
};

TEST_F(ClothNetScene, BallIntoTheNetBulgesItAndOnlyPushesTheBallWhenAskedTo) {
  for (bool push : {false, true}) {
    restart();
    auto [cloth, body] = netBeforeABall(push);
    ASSERT_TRUE(cloth->running());
    EXPECT_EQ(cloth->vertices().size(), 11u * 6u);
    body->setVelocity({0, 0, 6});
    float bulge = 0.0f;
    float slowest = 6.0f;
    for (int i = 0; i < 30; ++i) {
      frame();
      bulge = std::max(bulge, maxBack(*cloth));
      slowest = std::min(slowest, body->velocity().z);
    }
    EXPECT_GT(bulge, 0.1f) << "push " << push;
    for (size_t i = 0; i < cloth->vertices().size(); ++i) {
      EXPECT_TRUE(finite(cloth->vertices()[i].vertex));
      if (cloth->pinned(i)) {
        EXPECT_FLOAT_EQ(cloth->vertices()[i].vertex.z, 5.0f) << "pinned edges stay";
      }
    }
    if (push) {
      EXPECT_LT(slowest, 4.5f) << "the net takes a quarter of the ball's speed at least";
    } else {
      EXPECT_FLOAT_EQ(slowest, 6.0f) << "the ball flies on untouched";
    }
  }
}

TEST_F(ClothNetScene, WithNoFrameToDrawOnlyANetThatPushesBallsIsStepped) {
  // A run that will draw nothing more (a headless run without a screenshot) has no use for a
  // net that only shows; one that pushes the ball still changes the ball's flight.
  for (bool push : {false, true}) {
    restart();
    world->endDrawnFrames();
    auto [cloth, body] = netBeforeABall(push);
    const std::vector<game::ClothVertex> built = cloth->vertices();
    body->setVelocity({0, 0, 6});
    float slowest = 6.0f;
    for (int i = 0; i < 30; ++i) {
      frame();
      slowest = std::min(slowest, body->velocity().z);
    }
    if (push) {
      EXPECT_GT(maxBack(*cloth), 0.1f);
      EXPECT_LT(slowest, 4.5f) << "the net still slows the ball";
    } else {
      for (size_t i = 0; i < built.size(); ++i) EXPECT_EQ(cloth->vertices()[i].vertex, built[i].vertex) << i;
      EXPECT_FLOAT_EQ(slowest, 6.0f);
    }
  }
}

TEST_F(ClothNetScene, TheSceneSwitchKeepsTheNetFlat) {
  game::ClothNet* cloth = nullptr;
  loadScene("Cloth", [&] { cloth = &net(false); });
  // The switch is set between loading and the first frame, so the cloth finds it off when that
  // frame runs.
  world->scenes().setSceneSwitches({{"cloth", false}});
  frame();
  EXPECT_FALSE(cloth->running());
  EXPECT_EQ(cloth->getComponent<engine::MeshRenderer>()->customMesh(), nullptr);
}

class GoalNet : public testing_support::GameScenes {};

TEST_F(GoalNet, AGoalBulgesTheNetWhereTheBallWentInAndTheNetSettlesAgain) {
  play("Level 6");
  auto* cloth = object("Goal/Net").getComponent<game::ClothNet>();
  ASSERT_NE(cloth, nullptr);
  ASSERT_TRUE(cloth->running());
  ASSERT_TRUE(runUntil([&] { return cloth->asleep(); }, 8.0f)) << "the net settles under its weight";
  std::vector<glm::vec3> settled;
  for (const auto& v : cloth->vertices()) settled.push_back(v.vertex);

  drag(ballOnScreen(), {150.0f, 396.0f}, 0.4f);  // the bot's first goal
  glm::vec3 entry = ballPosition();              // where the ball came deepest
  float deepest = 0.0f;
  std::vector<float> pushedBack(settled.size(), 0.0f);
  ASSERT_TRUE(runUntil(
      [&] {
        const glm::vec3 b = ballPosition();
        if (b.z > entry.z) entry = b;
        for (size_t i = 0; i < settled.size(); ++i) {
          pushedBack[i] = std::max(pushedBack[i], cloth->vertices()[i].vertex.z - settled[i].z);
        }
        return lines("GOAL") > 0;
      },
      6.0f));
  runFor(0.5f);
  for (size_t i = 0; i < settled.size(); ++i) {
    pushedBack[i] = std::max(pushedBack[i], cloth->vertices()[i].vertex.z - settled[i].z);
    const glm::vec2 across(settled[i].x - entry.x, settled[i].y - entry.y);
    if (glm::length(across) < 0.3f) deepest = std::max(deepest, pushedBack[i]);
  }
  EXPECT_GT(deepest, 0.15f) << "near the entry point at (" << entry.x << ", " << entry.y << ", " << entry.z << ")";

  runFor(5.0f);
  float worst = 0.0f;
  for (size_t i = 0; i < settled.size(); ++i) worst = std::max(worst, glm::distance(cloth->vertices()[i].vertex, settled[i]));
  EXPECT_LT(worst, 0.01f) << "back within 1 cm of the settled net";
}

}  // namespace
