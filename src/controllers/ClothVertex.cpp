// The cloth step of one vertex (see ClothVertex.h).
#include "controllers/ClothVertex.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// Moves one cloth vertex's velocity forward by a time step from wind, pull, drag and springs, then
// pushes the vertex out of the spheres. addNeighbors has to run first, since without it there are
// no springs and the collision radius is 0. Contacts rewrite the spheres in the span, so a caller
// that passes the same span for several vertices lets each one meet a ball already slowed by those
// before it. The form taking colliders copies them into such spheres, runs the same step and
// writes changed velocities back to the bodies.
constexpr float kTiny = 0.00001f;

// `v` / |v| when |v| > kTiny, else zero.
glm::vec3 directionOf(const glm::vec3& v) {
  const float len = glm::length(v);
  return len > kTiny ? v / len : glm::vec3(0.0f);
}

}  // namespace

ClothSphere clothSphereOf(const engine::SphereCollider& collider) {
  const engine::Transform& t = collider.transform();
  const glm::vec3 scale = t.localScale();
  ClothSphere s;
  s.centre = t.position() + collider.center * scale.y;
  s.radius = collider.radius * std::max({scale.x, scale.y, scale.z});
  if (engine::Rigidbody* body = collider.attachedRigidbody()) {
    s.hasBody = true;
    s.mass = body->mass;
    s.velocity = body->velocity();
    s.angularVelocity = body->angularVelocity();
  }
  return s;
}

void ClothVertex::addNeighbors(std::span<ClothVertex> vertices, std::span<const int> triangles) {
  neighbors_.clear();
  const int count = static_cast<int>(vertices.size());
  auto link = [&](int other) {
    if (other < 0 || other >= count) return;
    ClothVertex& n = vertices[static_cast<size_t>(other)];
    neighbors_.emplace_back(&n, glm::distance(n.vertex, vertex));
  };
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a == index_) {
      link(b);
      link(c);
    } else if (b == index_) {
      link(a);
      link(c);
    } else if (c == index_) {
      link(b);
      link(a);
    }
  }
  measureRadius();
}

void ClothVertex::linkAll(std::span<ClothVertex> vertices, std::span<const int> triangles) {
  const int count = static_cast<int>(vertices.size());
  for (int i = 0; i < count; ++i) {
    if (vertices[static_cast<size_t>(i)].index_ != i) {
      for (ClothVertex& v : vertices) v.addNeighbors(vertices, triangles);
      return;
    }
  }
  for (ClothVertex& v : vertices) v.neighbors_.clear();
  auto link = [&](int self, int other) {
    if (self < 0 || self >= count || other < 0 || other >= count) return;
    ClothVertex& v = vertices[static_cast<size_t>(self)];
    ClothVertex& n = vertices[static_cast<size_t>(other)];
    v.neighbors_.emplace_back(&n, glm::distance(n.vertex, v.vertex));
  };
  // Each corner links the other two in the order addNeighbors gives them; a corner that repeats
  // an earlier one of its triangle adds nothing more (addNeighbors matches the first corner).
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    link(a, b);
    link(a, c);
    if (b != a) {
      link(b, a);
      link(b, c);
    }
    if (c != a && c != b) {
      link(c, b);
      link(c, a);
    }
  }
  for (ClothVertex& v : vertices) v.measureRadius();
}

void ClothVertex::measureRadius() {
  float sum = 0.0f;
  for (const NeighborVertex& n : neighbors_) sum += n.distance;
  radius = neighbors_.empty() ? 0.0f : sum / static_cast<float>(neighbors_.size());
}

void ClothVertex::simulateClothVertex(float force, float drag, float mass, float downForce, glm::vec3 windForce,
                                      float distanceFactor, float maxTensionForce, std::span<ClothSphere> spheres, float dt) {
  acceleration_ = windForce + glm::vec3(0.0f, -1.0f, 0.0f) * downForce * mass - drag * glm::length(velocity) * velocity;
  for (const NeighborVertex& n : neighbors_) {
    const glm::vec3 d = n.neighbor->vertex - vertex;
    const float len = glm::length(d);
    const glm::vec3 u = len > kTiny ? d / len : glm::vec3(0.0f);
    acceleration_ += u * (len - n.distance * distanceFactor) * force;
  }
  if (glm::length(acceleration_) > maxTensionForce) acceleration_ = directionOf(acceleration_) * maxTensionForce;
  if (mass > 0.0f) acceleration_ /= mass;  // a mass of 0 is refused: the force stays undivided
  velocity += acceleration_ * dt;
  for (ClothSphere& s : spheres) collide(s, mass);
}

void ClothVertex::collide(ClothSphere& s, float mass) {
  // A vertex in no triangle has no springs and so no radius of its own: it is no part of the
  // cloth's surface and never touches a sphere.
  if (neighbors_.empty()) return;
  const float reach = s.radius + radius;
  const glm::vec3 off = vertex - s.centre;
  const float dist = glm::length(off);
  if (!(dist < reach)) return;
  const glm::vec3 n = dist > kTiny ? off / dist : glm::vec3(0.0f);
  vertex = s.centre + n * reach;
  if (!s.hasBody) {
    velocity += n * glm::length(velocity);
    return;
  }
  const glm::vec3 bodyV = s.velocity;
  const float a = glm::dot(n, bodyV);
  const float b = glm::dot(n, velocity);
  const float total = s.mass + mass;
  if (!(total > 0.0f)) return;
  const glm::vec3 shared = n * (a * s.mass + b * mass) / total;
  s.velocity = bodyV - n * a + shared;
  velocity = velocity - n * b + shared;
  s.angularVelocity = glm::cross(s.velocity, bodyV) / total;
}

void ClothVertex::simulateClothVertex(float force, float drag, float mass, float downForce, glm::vec3 windForce,
                                      float distanceFactor, float maxTensionForce,
                                      const std::vector<engine::Ref<engine::SphereCollider>>* spheres, float dt) {
  std::vector<ClothSphere> found;
  std::vector<engine::Rigidbody*> bodies;
  if (spheres) {
    for (const auto& ref : *spheres) {
      engine::SphereCollider* c = ref.get();
      if (!c) continue;
      found.push_back(clothSphereOf(*c));
      bodies.push_back(c->attachedRigidbody());
    }
  }
  const std::vector<ClothSphere> before = found;
  simulateClothVertex(force, drag, mass, downForce, windForce, distanceFactor, maxTensionForce, found, dt);
  for (size_t i = 0; i < found.size(); ++i) {
    if (!bodies[i] || (found[i].velocity == before[i].velocity && found[i].angularVelocity == before[i].angularVelocity))
      continue;
    bodies[i]->setVelocity(found[i].velocity);
    bodies[i]->setAngularVelocity(found[i].angularVelocity);
  }
}

}  // namespace game
