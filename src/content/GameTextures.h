// The game's textures, drawn by MeshRenderers under these names once registerGameTextures
// has run. Depends on the engine's texture table (platform/graphics/Textures.h).
//
//   "grass"  the pitch: mown stripes of two greens in bands along the image's rows (across the
//            "plane" mesh's Z axis: one band per tenth of the image), with fine grain; opaque.
//   "net"    a goal net: a square mesh of white cords on fully transparent texels, 32 cells
//            across; draw with a colour alpha below 1 (see FrameBuilder.h) and doubleSided.
//   "crowd"  a stand of spectators seen from afar: rows of small dots in shirt and skin
//            colours on dark seats; opaque.
#pragma once

namespace game {

void registerGameTextures();

}  // namespace game
