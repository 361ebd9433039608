// A net that moves: the owner of a cloth of ClothVertex, one per vertex of a subdivided square
// drawn by the object's MeshRenderer. Each fixed step every free vertex is stepped by the mass-
// spring rule with the balls (sphere colliders on rigid bodies) near it, then moved by its
// velocity; the vertices on the edges chosen by `pin*` stay where they were built. The mesh is
// written back before each drawn frame in the object's local space, so the net stays hung where the goal put
// it whatever moves the object later (the level's net animation keeps moving only its collider).
//
// The balls are the scene's sphere colliders on rigid bodies, looked up twice a second (a ball
// made since is seen within half a second).
// In the levels the balls are not changed (`pushBodies` false): the net takes the ball's
// momentum as if it had pushed it, but the ball flies as the physics world alone decides, so no
// outcome depends on the cloth. With `pushBodies` the exchange of momentum is written to the
// balls' bodies. The scene switch "cloth" (false) keeps the net a still, flat square. Without
// `pushBodies` the net is not stepped in a run that will draw no more frames (World::framesDrawn).
// Depends on the engine core, physics colliders and MeshRenderer; no GL.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "controllers/ClothVertex.h"
#include "platform/core/Component.h"
#include "platform/render/RenderTypes.h"

namespace engine {
class Rigidbody;
}

namespace game {

class ClothNet : public engine::Component {
  ENGINE_COMPONENT(ClothNet)
 public:
  int columns = 30;              // cells across the net (local X)
  int rows = 10;                 // cells up the net (local Y)
  float force = 8.0f;            // spring stiffness, N per metre of stretch
  float drag = 0.4f;             // quadratic drag, N per (m/s)^2
  float mass = 0.02f;            // kg per vertex
  float downForce = 1.5f;        // its weight, m/s^2 down
  glm::vec3 windForce{0.0f};     // N on every vertex
  float distanceFactor = 0.95f;  // springs rest at this share of their built length: a taut net
  float maxTensionForce = 3.0f;  // N: the summed force on a vertex is limited to this
  float damping = 8.0f;          // 1/s: velocity lost per second, so a struck net settles
  bool pinTop = true, pinBottom = true, pinLeft = true, pinRight = true;
  bool pushBodies = false;  // write the momentum exchange to the balls' rigid bodies

  void reflect(engine::Reflector& r) override;
  void start() override;
  void fixedUpdate() override;

  // The cloth is running (built, and not switched off by the scene).
  bool running() const { return !vertices_.empty(); }
  // Resting: no vertex moving and no ball touching it moving. Steps are skipped until a moving
  // ball touches the net, or a ball starts or stops touching it.
  bool asleep() const { return asleep_; }
  const std::vector<ClothVertex>& vertices() const { return vertices_; }
  bool pinned(size_t i) const { return i < pinned_.size() && pinned_[i]; }
  // Writes the cloth into `mesh` (the renderer's own, in local space) when it moved since the
  // last write; whether it did. The renderer asks it before each drawn frame.
  bool writeMesh(engine::render::MeshData& mesh);
  // One cloth step of `dt` seconds with the balls near the net now (what fixedUpdate runs).
  void step(float dt);

 private:
  void gatherSpheres();
  // How many of the gathered balls reach a vertex, and whether one of them moves.
  int touching(bool* moving) const;

  std::vector<ClothVertex> vertices_;
  std::vector<bool> pinned_;
  std::vector<engine::Ref<engine::SphereCollider>> candidates_;  // the scene's balls at the last look-up
  int sinceLookup_ = 0;
  std::vector<ClothSphere> spheres_;
  std::vector<engine::Rigidbody*> bodies_;
  glm::vec3 boundsLo_{0.0f}, boundsHi_{0.0f};  // world box of the built net, grown by the reach
  bool asleep_ = false;
  int stillSteps_ = 0;       // steps in a row with every vertex at rest and no touching ball moving
  int touchingAtSleep_ = 0;  // balls that touched the net when it came to rest
  bool meshDirty_ = false;
};

}  // namespace game
