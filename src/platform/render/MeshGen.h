// Meshes generated on the CPU: the engine's primitive shapes, and the two building blocks other
// generators use. Pure functions, no GL; upload the result with Renderer::upload. Depends on
// GLM and RenderTypes.h.
//
// Every mesh is centred on its local origin, in metres, with unit normals, uvs in 0..1 and
// triangles wound as MeshData states. Segment counts below 3 (or the minimum named) are raised
// to that minimum.
#pragma once

#include <cstdint>

#include "platform/render/RenderTypes.h"

namespace engine::render {

// Appends a vertex (position, unit normal, uv) and returns its index.
uint32_t addVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv);
// Appends a triangle of three vertex indices, wound as MeshData states.
void addTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c);

// UV sphere of the given radius: `segments` around Y (min 3), `rings` from pole to pole (min 2).
MeshData makeSphere(int segments = 32, int rings = 16, float radius = 0.5f);

// Axis-aligned box with the given edge lengths, flat faces (4 vertices per face).
MeshData makeBox(glm::vec3 size = glm::vec3(1.0f));

// Capped cylinder along Y: `segments` around (min 3).
MeshData makeCylinder(int segments = 24, float radius = 0.5f, float height = 2.0f);

// Capsule along Y: a cylinder with hemispherical ends; `height` is the whole length, caps
// included (at least 2 * radius). `rings` is the number of rings per hemisphere (min 2).
MeshData makeCapsule(int segments = 24, int rings = 8, float radius = 0.5f, float height = 2.0f);

// Torus around the Y axis in the XZ plane.
MeshData makeTorus(float majorRadius = 0.5f, float minorRadius = 0.2f, int segments = 32, int sides = 16);

// Flat plane on XZ facing +Y, `subdivisions` cells along each side (min 1); uvs 0..1 over it.
MeshData makePlane(float sizeX = 10.0f, float sizeZ = 10.0f, int subdivisions = 10);

// Unit square on XY facing -Z (towards a camera that looks along +Z), uvs 0..1.
MeshData makeQuad(float width = 1.0f, float height = 1.0f);

// The same square split into `columns` x `rows` cells (min 1 each): (columns + 1) x (rows + 1)
// vertices in rows from the bottom edge (-Y) up, each row from -X to +X, so the vertex at column
// c and row r has index r * (columns + 1) + c. Uvs 0..1 over it. For meshes that bend (cloth).
MeshData makeGrid(float width = 1.0f, float height = 1.0f, int columns = 8, int rows = 8);

// Recomputes every vertex normal of `mesh` as the normalised sum of the face normals of the
// triangles around it (area-weighted); a vertex in no triangle, or only in degenerate ones,
// keeps its normal. For a mesh whose positions have been moved.
void recomputeNormals(MeshData& mesh);

}  // namespace engine::render
