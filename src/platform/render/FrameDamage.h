// Where a frame differs from the one drawn before it, as rectangles of viewport pixels: the
// renderer redraws only those (RendererOptions::redrawChanged) when all that changed is where
// some meshes stand, as on a menu whose models spin over a still UI. Plain CPU work over the
// frame descriptions and the meshes' bounds; no GL. Depends on RenderTypes and MeshStore.
#pragma once

#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/FlatDrawer.h"
#include "platform/render/MeshStore.h"
#include "platform/render/RenderTypes.h"

namespace engine::render {

// A rectangle of viewport pixels, origin bottom-left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

PixelRect intersect(const PixelRect& a, const PixelRect& b);

// Whether the two frames differ at most in the model matrices of their draw items (the same
// items, meshes and materials in the same order; everything else equal).
bool onlyModelsDiffer(const FrameDesc& a, const FrameDesc& b);

// The pixels of the box's viewport that a sphere of the world may cover, as the camera of
// `viewProj` sees it (the projection of its bounding cube, a pixel more on each side, within
// the box); empty when none of it is in the view; nullopt when part of it is behind the eye.
std::optional<PixelRect> sphereOnScreen(const glm::mat4& viewProj, const Letterbox& box, glm::vec3 centre, float radius);

// The rectangles that together cover every pixel of the box where `after` may look different
// from `before`, or nullopt when the whole view is to be drawn again: anything but the model
// matrices of some draw items differs (the camera, the lights, the UI, an item added, a mesh or
// material swapped), a moving item reaches behind the eye, or the changed area is more than
// half the box. `blobsBefore` and `blobsAfter` are the frames' blob-shadow quads (four vertices
// each, see BlobShadows::quads): a quad that differs adds its place in both frames. An empty
// list: nothing that shows has changed.
std::optional<std::vector<PixelRect>> changedAreas(const FrameDesc& before, const FrameDesc& after, const Letterbox& box,
                                                   const MeshStore& meshes, const std::vector<FlatVertex>& blobsBefore,
                                                   const std::vector<FlatVertex>& blobsAfter);

}  // namespace engine::render
