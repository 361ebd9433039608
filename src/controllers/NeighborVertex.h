// One spring of the cloth: the vertex at its other end and its rest length. A spring is held by
// the vertex at one end only (see ClothVertex).
#pragma once

namespace game {

class ClothVertex;

struct NeighborVertex {
  NeighborVertex(ClothVertex* v, float d) : neighbor(v), distance(d) {}

  ClothVertex* neighbor = nullptr;  // the other end; lives in the same vertex array as the owner
  float distance = 0.0f;            // rest length in metres: the distance when the spring was made
};

}  // namespace game
