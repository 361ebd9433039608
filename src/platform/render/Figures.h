// Figure meshes (MeshData::figures): one small mesh drawn once per copy, each copy posed by its
// own numbers (Figure, RenderTypes.h). The vertex stage only picks numbers by slot and adds, so
// what it computes is what the CPU computes here to the bit, whatever the shader compiler fuses
// or reorders: a mesh posed on the CPU and the same mesh drawn as figures give the same picture.
// Plain maths on RenderTypes.h; no GL.
//
// A figure vertex holds its offset from the feet in `positions` and its slots, whole numbers, in
// `colors`: (x slot, y slot, shift slot, colour slot). For a copy f:
//   x = (x slot 0 ? f.feet.x + offset.x : f.x[x slot - 1]) + f.shift[shift slot]
//   y = (y slot 0 ? f.feet.y + offset.y : f.y[y slot - 1]) + f.lift
//   z = f.feet.z + offset.z
//   colour = f.colors[colour slot]
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderTypes.h"

namespace engine::render {

// A figure vertex's slots as `colors` holds them.
inline glm::vec4 figureSlots(int xSlot, int ySlot, int shiftSlot, int colorSlot) {
  return {static_cast<float>(xSlot), static_cast<float>(ySlot), static_cast<float>(shiftSlot), static_cast<float>(colorSlot)};
}

// Where the vertex with `offset` and `slots` lands in copy `f` (the vertex stage's sums).
glm::vec3 figureVertex(const Figure& f, glm::vec3 offset, glm::vec4 slots);
// The colour of that vertex in copy `f`.
glm::vec4 figureColor(const Figure& f, glm::vec4 slots);

// A figure mesh as one plain mesh, copy after copy, each posed as the vertex stage poses it
// (the figure's triangles in their order, copy by copy); a mesh without figures as it is.
MeshData posedFigures(const MeshData& figureMesh);

}  // namespace engine::render
