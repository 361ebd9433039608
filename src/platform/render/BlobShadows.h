// The renderer's blob shadows: a soft dark ellipse on the ground plane (FrameDesc::groundY)
// under each opaque caster, fading as it rises, for the main light (RendererOptions::shadows
// == Blob) and for each shadow-only light (FrameDesc::extraShadows, shifted the way that light
// travels, with a shadow map too). A shadow-only light's blobs of casters whose footprints
// overlap become one, so the parts of a player make one faint shadow per floodlight. Drawn with
// the flat draws and their soft disc. Depends on GLES 3 (in the .cpp), MeshStore and FlatDrawer.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/FlatDrawer.h"
#include "platform/render/MeshStore.h"
#include "platform/render/RenderTypes.h"

namespace engine::render {

// Casters with a footprint wider than this (half its larger side, metres) cast no blob: a stand
// or a wall as one soft ellipse tens of metres long would only smudge the ground.
inline constexpr float kMaxBlobHalfSize = 4.0f;

class BlobShadows {
 public:
  BlobShadows(const MeshStore& meshes, FlatDrawer& flat) : meshes_(meshes), flat_(flat) {}

  // Draws the blobs over the depth the view has so far (blending by alpha, depth writes off).
  void draw(const FrameDesc& frame, const glm::mat4& viewProj, bool mainLight);
  // The blobs draw() would draw, as quads on the ground (four vertices each, with their indices).
  void quads(const FrameDesc& frame, bool mainLight, std::vector<FlatVertex>& vertices, std::vector<uint32_t>& indices) const;

 private:
  const MeshStore& meshes_;
  FlatDrawer& flat_;
};

}  // namespace engine::render
