// Meshes generated on the CPU: the engine's primitive shapes and the football. Pure functions,
// no GL; upload the result with Renderer::upload. Depends on GLM and RenderTypes.h.
//
// Every mesh is centred on its local origin, in metres, with unit normals, uvs in 0..1 and
// triangles wound as MeshData states. Segment counts below 3 (or the minimum named) are raised
// to that minimum.
#pragma once

#include <cstdint>

#include "platform/render/RenderTypes.h"

namespace engine::render {

// UV sphere of the given radius: `segments` around Y (min 3), `rings` from pole to pole (min 2).
MeshData makeSphere(int segments = 32, int rings = 16, float radius = 0.5f);

// A football: the 12 pentagons and 20 hexagons of a truncated icosahedron blown onto a sphere,
// pentagons black and hexagons white as vertex colours (draw with Material::vertexColors).
// Each panel keeps its own vertices, so panel borders stay sharp. `subdivisions` (min 1) splits
// every panel triangle edge into that many parts; 3 gives 1,620 triangles.
MeshData makeFootball(int subdivisions = 3, float radius = 0.5f);
// The football's panel colours.
inline constexpr glm::vec4 kFootballBlack{0.06f, 0.06f, 0.07f, 1.0f};
inline constexpr glm::vec4 kFootballWhite{0.96f, 0.96f, 0.96f, 1.0f};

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

// A mown lawn: a plane on XZ facing +Y, `sizeX` by `sizeZ`, in `bands` stripes across Z that
// alternate light and dark green (the first, at -Z, light), with a gentle mottle of
// +-`mottle` (a fraction of the colour) that varies smoothly over `columns` x `rowsPerBand`
// cells per stripe. The greens are vertex colours (draw with Material::vertexColors): a
// software rasterizer fills it without a texel fetch per pixel. Stripe borders stay sharp
// (each stripe has its own vertices); `seed` picks the mottle. Uvs 0..1 over the plane.
MeshData makeLawn(float sizeX = 1.0f, float sizeZ = 1.0f, int bands = 10, int columns = 24, int rowsPerBand = 4,
                  float mottle = 0.06f, uint32_t seed = 1);
// The lawn's two stripe colours.
inline constexpr glm::vec4 kLawnLight{0.23f, 0.55f, 0.16f, 1.0f};
inline constexpr glm::vec4 kLawnDark{0.18f, 0.45f, 0.13f, 1.0f};

// Unit square on XY facing -Z (towards a camera that looks along +Z), uvs 0..1.
MeshData makeQuad(float width = 1.0f, float height = 1.0f);

}  // namespace engine::render
