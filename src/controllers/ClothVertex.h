// A mass-spring cloth, one vertex at a time: springs to the vertices it shares triangles with,
// wind, a constant downward pull, quadratic drag, and spheres it is kept out of, trading
// momentum with a sphere that carries a rigid body. Plain class, not a scene component: a cloth
// owner (ClothNet) builds one per mesh vertex and steps them. Depends on GLM, and on the
// engine's colliders and rigid bodies for the collider form of the step only.
#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "controllers/NeighborVertex.h"
#include "platform/core/Ref.h"

namespace engine {
class SphereCollider;
}

namespace game {

// A sphere as the step sees it. `radius` is the sphere's own radius (the vertex adds its own).
// With `hasBody`, `velocity` and `angularVelocity` are the body's and are rewritten by every
// contact of the step, as the body's would be.
struct ClothSphere {
  glm::vec3 centre{0.0f};
  float radius = 0.0f;
  bool hasBody = false;
  float mass = 0.0f;                // kg, with a body
  glm::vec3 velocity{0.0f};         // m/s, with a body
  glm::vec3 angularVelocity{0.0f};  // rad/s, with a body
};

// A sphere collider as the step sees it: centre = its object's position + its centre offset
// times the object's local scale y; radius = its radius times the largest local scale axis;
// with a rigid body on the object, the body's mass and velocities.
ClothSphere clothSphereOf(const engine::SphereCollider& collider);

class ClothVertex {
 public:
  // A vertex at `vertex` (world space) with index `index` in its mesh: zero velocity and
  // acceleration, no springs, radius 0.
  ClothVertex(int index, glm::vec3 vertex) : vertex(vertex), index_(index) {}

  // Springs to every vertex this one shares a triangle with, one per triangle and edge, in the
  // order the triangles list them; rest lengths are today's distances. `radius` becomes the
  // mean rest length (0 without springs). `triangles` holds three indices into `vertices` per
  // triangle; a trailing partial triangle and indices outside `vertices` are skipped. The
  // vertices must not move in memory afterwards (springs point into the array).
  void addNeighbors(std::span<ClothVertex> vertices, std::span<const int> triangles);
  // addNeighbors for every vertex of `vertices`, the same springs in the same order, in one pass
  // over the triangles when each vertex's index is its place in `vertices` (as a cloth owner
  // builds them); otherwise vertex by vertex.
  static void linkAll(std::span<ClothVertex> vertices, std::span<const int> triangles);

  // One step of `dt` seconds for this vertex: base acceleration (wind, downForce * mass down,
  // quadratic drag), the springs scaled by `force`, the summed force limited to
  // `maxTensionForce`, divided by `mass`, added to the velocity. The position is not moved by
  // the velocity; only a sphere contact moves it (onto the sphere enlarged by `radius`). A
  // vertex in no triangle (no springs) never touches a sphere. `mass` must be positive.
  void simulateClothVertex(float force, float drag, float mass, float downForce, glm::vec3 windForce, float distanceFactor,
                           float maxTensionForce, std::span<ClothSphere> spheres, float dt);
  // The same with the engine's sphere colliders (centre, radius and scale read from each
  // collider's object); a collider on an object with a rigid body trades momentum with it and
  // the body's velocity and angular velocity are written back. `spheres` may be null; empty
  // entries are skipped.
  void simulateClothVertex(float force, float drag, float mass, float downForce, glm::vec3 windForce, float distanceFactor,
                           float maxTensionForce, const std::vector<engine::Ref<engine::SphereCollider>>* spheres, float dt);

  int index() const { return index_; }
  const std::vector<NeighborVertex>& neighbors() const { return neighbors_; }
  // The acceleration of the last step, already divided by the mass.
  glm::vec3 acceleration() const { return acceleration_; }

  glm::vec3 vertex;          // position, in the spheres' (world) space
  glm::vec3 velocity{0.0f};  // m/s
  float radius = 0.0f;       // collision radius: the mean rest length of its springs

 private:
  void collide(ClothSphere& s, float mass);
  // `radius` from the springs' rest lengths (their mean; 0 without springs).
  void measureRadius();

  int index_ = 0;
  glm::vec3 acceleration_{0.0f};
  std::vector<NeighborVertex> neighbors_;
};

}  // namespace game
