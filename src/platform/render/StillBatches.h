// Merging the draws of meshes that stand still: the CPU side of the renderer's still batches.
// A software rasterizer pays tens of thousands of instructions to set up each draw (state,
// constants, vertex pipeline), more than a pitch marking or a spectator costs to fill, so the
// opaque items that are where they were in the last frame are moved into world space once and
// drawn together, one draw per material. Depends on GLM and RenderTypes.h only (no GL).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderTypes.h"

namespace engine::render {

// One vertex as the GPU takes it (the lit programs' attribute layout).
struct PackedVertex {
  glm::vec3 pos;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 color;
};

// Appends the mesh (`vertices`, `indices`) moved by `item.model` into world space to `outV` and
// `outI`: positions by the model, normals by its inverse transpose (unit length), and the
// colour the lit program would have used (the material's, times the vertex's when the material
// uses vertex colours). Drawn with an identity model and a white material, it looks as the
// item does drawn alone.
void appendInWorld(const std::vector<PackedVertex>& vertices, const std::vector<uint32_t>& indices, const DrawItem& item,
                   std::vector<PackedVertex>& outV, std::vector<uint32_t>& outI);

// For how many frames each draw item has been drawn exactly as it is now: the same mesh (at
// the same content version), model matrix and material. Call next() once a frame, then seen()
// for each item. A hash collision can only make a moving item look still, and whatever holds it
// then compares its items exactly and is rebuilt: never a stale picture.
class StillItems {
 public:
  void next();
  // Records the item for this frame; the number of frames before this one, in a row up to the
  // last, in which it was drawn so (0: new or moved).
  uint32_t seen(const DrawItem& item, uint64_t meshVersion);

 private:
  std::unordered_map<uint64_t, uint32_t> last_, now_;
};

// The fingerprint StillItems uses (exposed for tests).
uint64_t fingerprint(const DrawItem& item, uint64_t meshVersion);

}  // namespace engine::render
