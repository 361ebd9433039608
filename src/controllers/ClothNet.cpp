// The cloth net: builds the cloth from a subdivided square, steps it each fixed step, writes the
// mesh back each frame (see ClothNet.h).
#include "controllers/ClothNet.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshGen.h"
#include "platform/scene/SceneManager.h"

namespace game {

namespace {

constexpr float kRestSpeed = 0.002f;  // m/s: below this everywhere the net counts as still
constexpr int kStepsToSleep = 10;     // still for this many steps in a row: the net rests
constexpr float kWakeSpeed = 0.05f;   // m/s: a touching ball faster than this moves the net
constexpr int kLookupSteps = 25;      // steps between two look-ups of the scene's balls
constexpr float kMaxSpeed = 40.0f;    // m/s: a vertex never moves faster (keeps a bad value finite)

}  // namespace

void ClothNet::reflect(engine::Reflector& r) {
  engine::field(r, "columns", columns);
  engine::field(r, "rows", rows);
  engine::field(r, "force", force);
  engine::field(r, "drag", drag);
  engine::field(r, "mass", mass);
  engine::field(r, "downForce", downForce);
  engine::field(r, "windForce", windForce);
  engine::field(r, "distanceFactor", distanceFactor);
  engine::field(r, "maxTensionForce", maxTensionForce);
  engine::field(r, "damping", damping);
  engine::field(r, "pinTop", pinTop);
  engine::field(r, "pinBottom", pinBottom);
  engine::field(r, "pinLeft", pinLeft);
  engine::field(r, "pinRight", pinRight);
  engine::field(r, "pushBodies", pushBodies);
}

void ClothNet::start() {
  if (!scenes().sceneSwitch("cloth", true)) return;
  auto* renderer = getComponent<engine::MeshRenderer>();
  if (!renderer) {
    warnMissing("MeshRenderer");
    return;
  }
  if (!(mass > 0.0f)) mass = 0.02f;  // the step divides by it
  columns = std::clamp(columns, 1, 256);
  rows = std::clamp(rows, 1, 256);
  engine::render::MeshData mesh = engine::render::makeGrid(1.0f, 1.0f, columns, rows);
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  vertices_.clear();
  vertices_.reserve(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    vertices_.emplace_back(static_cast<int>(i), glm::vec3(toWorld * glm::vec4(mesh.positions[i], 1.0f)));
  }
  const std::vector<int> triangles(mesh.indices.begin(), mesh.indices.end());
  ClothVertex::linkAll(vertices_, triangles);
  pinned_.assign(vertices_.size(), false);
  float reach = 0.0f;
  boundsLo_ = glm::vec3(1e30f);
  boundsHi_ = glm::vec3(-1e30f);
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const int c = static_cast<int>(i) % (columns + 1), r = static_cast<int>(i) / (columns + 1);
    pinned_[i] = (pinLeft && c == 0) || (pinRight && c == columns) || (pinBottom && r == 0) || (pinTop && r == rows);
    reach = std::max(reach, vertices_[i].radius);
    boundsLo_ = glm::min(boundsLo_, vertices_[i].vertex);
    boundsHi_ = glm::max(boundsHi_, vertices_[i].vertex);
  }
  // Room for a bulge and for the balls' own radius (a metre covers every ball of the game).
  boundsLo_ -= glm::vec3(reach + 1.0f);
  boundsHi_ += glm::vec3(reach + 1.0f);
  renderer->setCustomMesh(std::move(mesh));
  meshDirty_ = true;
  // The mesh follows the cloth only in frames that are drawn.
  renderer->beforeDraw = [self = ref<ClothNet>()](engine::render::MeshData& m) {
    ClothNet* net = self.get();
    return net && net->writeMesh(m);
  };
}

void ClothNet::gatherSpheres() {
  // The balls of the scene are looked up twice a second; every step reads the ones found.
  if (sinceLookup_ <= 0) {
    candidates_.clear();
    for (engine::SphereCollider* c : world().findObjectsOfType<engine::SphereCollider>()) {
      // Colliders without a rigidbody are left out, since there would be no body to take a push.
      if (!c->isTrigger && c->attachedRigidbody()) candidates_.push_back(c->ref<engine::SphereCollider>());
    }
    sinceLookup_ = kLookupSteps;
  }
  --sinceLookup_;
  spheres_.clear();
  bodies_.clear();
  for (const auto& ref : candidates_) {
    engine::SphereCollider* c = ref.get();
    // Checked again each step, because a ball may have been destroyed, disabled or changed since
    // the last look-up.
    if (!c || !c->isActiveAndEnabled() || c->isTrigger || !c->attachedRigidbody()) continue;
    ClothSphere s = clothSphereOf(*c);
    const glm::vec3 lo = boundsLo_ - glm::vec3(s.radius), hi = boundsHi_ + glm::vec3(s.radius);
    // A cheap box test that spares distant balls the comparison with each vertex. The box comes
    // from the net's starting shape and is not updated as the cloth moves.
    if (glm::any(glm::lessThan(s.centre, lo)) || glm::any(glm::greaterThan(s.centre, hi))) continue;
    // Both lists grow together, so index i means the same ball in each; step relies on this when
    // it writes velocities back.
    spheres_.push_back(s);
    bodies_.push_back(c->attachedRigidbody());
  }
}

int ClothNet::touching(bool* moving) const {
  int count = 0;
  *moving = false;
  for (const ClothSphere& s : spheres_) {
    for (const ClothVertex& v : vertices_) {
      const float reach = s.radius + v.radius;
      const glm::vec3 d = v.vertex - s.centre;
      // Comparing squares avoids a square root for each pair of ball and vertex.
      if (glm::dot(d, d) < reach * reach) {
        ++count;
        if (glm::length(s.velocity) > kWakeSpeed) *moving = true;
        // One contact is enough, so the result counts balls and not touched vertices.
        break;
      }
    }
  }
  return count;
}

void ClothNet::fixedUpdate() {
  if (!running()) return;
  // A net that pushes no ball feeds only the picture: with no frame left to draw, it is not
  // stepped (every step is, in a run that draws, so a drawn net is the same net).
  if (!pushBodies && !world().framesDrawn()) return;
  step(time().deltaTime());
}

void ClothNet::step(float dt) {
  if (!running() || !(dt > 0.0f)) return;
  gatherSpheres();
  bool ballMoving = false;
  const int touchingNow = touching(&ballMoving);
  if (asleep_ && !ballMoving && touchingNow == touchingAtSleep_) return;
  asleep_ = false;
  const std::vector<ClothSphere> before = spheres_;
  float fastest = 0.0f;
  for (size_t i = 0; i < vertices_.size(); ++i) {
    if (pinned_[i]) continue;
    vertices_[i].simulateClothVertex(force, drag, mass, downForce, windForce, distanceFactor, maxTensionForce, spheres_, dt);
  }
  const float keep = std::max(0.0f, 1.0f - damping * dt);
  for (size_t i = 0; i < vertices_.size(); ++i) {
    if (pinned_[i]) continue;
    ClothVertex& v = vertices_[i];
    v.velocity *= keep;
    const float speed = glm::length(v.velocity);
    if (!(speed <= kMaxSpeed)) v.velocity = speed > kMaxSpeed ? v.velocity * (kMaxSpeed / speed) : glm::vec3(0.0f);
    v.vertex += v.velocity * dt;
    fastest = std::max(fastest, glm::length(v.velocity));
  }
  if (pushBodies) {
    for (size_t i = 0; i < spheres_.size(); ++i) {
      if (spheres_[i].velocity == before[i].velocity && spheres_[i].angularVelocity == before[i].angularVelocity) continue;
      bodies_[i]->setVelocity(spheres_[i].velocity);
      bodies_[i]->setAngularVelocity(spheres_[i].angularVelocity);
    }
  }
  stillSteps_ = !ballMoving && fastest < kRestSpeed ? stillSteps_ + 1 : 0;
  if (stillSteps_ >= kStepsToSleep) {
    asleep_ = true;
    touchingAtSleep_ = touchingNow;
  }
  meshDirty_ = true;
}

bool ClothNet::writeMesh(engine::render::MeshData& mesh) {
  // False means the mesh was left untouched. The size check guards the loop below, which indexes
  // both arrays together.
  if (!running() || !meshDirty_ || mesh.positions.size() != vertices_.size()) return false;
  // Uses the transform as it is now, so the drawn net stays at the vertices' world positions even
  // if the object has moved.
  const glm::mat4 toLocal = transform().worldToLocalMatrix();
  for (size_t i = 0; i < vertices_.size(); ++i) {
    mesh.positions[i] = glm::vec3(toLocal * glm::vec4(vertices_[i].vertex, 1.0f));
  }
  // Must follow the loop, since the normals are derived from the new positions.
  engine::render::recomputeNormals(mesh);
  meshDirty_ = false;
  return true;
}

}  // namespace game
