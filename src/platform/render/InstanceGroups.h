// Which of a pass's draw items go out as one instanced draw: those that share a mesh and, for
// the lit pass, a material. Plain data over RenderTypes.h; no GL.
//
// The groups keep the order of the items they come from: a group stands where its first item
// stood, and holds its items in their order. Items of one group differ only in their model
// matrix, so drawing them together changes a picture only where two surfaces meet at exactly
// the same depth (the first drawn wins there), which opaque items in a scene do not do.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace engine::render {

// Groups of at least this many items are drawn instanced; smaller ones one by one.
inline constexpr size_t kMinInstances = 2;

// What must be the same for items to share a draw.
enum class SameLook {
  MeshAndMaterial,  // the lit pass: the material's uniforms and program are the group's
  Mesh,             // depth only (the shadow map): the material plays no part
};

// The items in groups, each group in the order of its first item (see above).
std::vector<std::vector<const DrawItem*>> groupByLook(const std::vector<const DrawItem*>& items, SameLook same);

}  // namespace engine::render
