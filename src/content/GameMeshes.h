// The game's own meshes, drawn by MeshRenderers under the names "football", "lawn" and "cone" once
// registerGameMeshes has run. Pure functions, no GL. Depends on the engine's mesh building
// blocks (platform/render/MeshGen.h).
//
//   "football"  diameter 1; black and white panels as vertex colours (set vertexColors); in
//               detail levels like the engine's curved primitives
//   "lawn"      1 x 1 on local XZ facing +Y, ten mown stripes across Z in two greens with a
//               gentle mottle, as vertex colours (set vertexColors); no texture needed
//   "cone"      a training cone 1 high on a square base 1 wide: orange with a white band, as
//               vertex colours (set vertexColors)
#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "platform/render/RenderTypes.h"

namespace game {

// A football: the 12 pentagons and 20 hexagons of a truncated icosahedron blown onto a sphere,
// pentagons black and hexagons white as vertex colours (draw with Material::vertexColors).
// Each panel keeps its own vertices, so panel borders stay sharp. `subdivisions` (min 1) splits
// every panel triangle edge into that many parts; 3 gives 1,620 triangles.
engine::render::MeshData makeFootball(int subdivisions = 3, float radius = 0.5f);
// The football's panel colours.
inline constexpr glm::vec4 kFootballBlack{0.06f, 0.06f, 0.07f, 1.0f};
inline constexpr glm::vec4 kFootballWhite{0.96f, 0.96f, 0.96f, 1.0f};

// A mown lawn: a plane on XZ facing +Y, `sizeX` by `sizeZ`, in `bands` stripes across Z that
// alternate light and dark green (the first, at -Z, light), with a gentle mottle of
// +-`mottle` (a fraction of the colour) that varies smoothly over `columns` x `rowsPerBand`
// cells per stripe. The greens are vertex colours (draw with Material::vertexColors): a
// software rasterizer fills it without a texel fetch per pixel. Stripe borders stay sharp
// (each stripe has its own vertices); `seed` picks the mottle. Uvs 0..1 over the plane.
engine::render::MeshData makeLawn(float sizeX = 1.0f, float sizeZ = 1.0f, int bands = 10, int columns = 24, int rowsPerBand = 4,
                                  float mottle = 0.06f, uint32_t seed = 1);
// The lawn's two stripe colours.
inline constexpr glm::vec4 kLawnLight{0.23f, 0.55f, 0.16f, 1.0f};
inline constexpr glm::vec4 kLawnDark{0.18f, 0.45f, 0.13f, 1.0f};

// A training cone standing on local Y from -0.5 to 0.5: a thin square base plate 1 x 1 and a
// round body tapering from a radius of 0.35 to a blunt top of 0.06 in `segments` sides, orange
// (kConeOrange) with a white band (kConeWhite) a little above half its height, as vertex
// colours; each colour band has its own vertices, so its edges stay sharp.
engine::render::MeshData makeTrainingCone(int segments = 20);
inline constexpr glm::vec4 kConeOrange{1.0f, 0.42f, 0.05f, 1.0f};
inline constexpr glm::vec4 kConeWhite{0.97f, 0.97f, 0.97f, 1.0f};

// Adds "football", "lawn" and "cone" to the engine's mesh names.
void registerGameMeshes();

}  // namespace game
