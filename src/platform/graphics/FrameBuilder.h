// The frame builder: turns a World into the renderer's FrameDesc, once a frame, after the
// World's tick. It reads components only; it makes no GL call (so it runs and is tested
// headless) and reaches the GPU only through the hooks the caller gives it.
// Depends on the engine core, the camera, the graphics components and RenderTypes.h.
//
// Contract of buildFrame(world, out, res):
//  - `out` is overwritten (its vectors are cleared and refilled, keeping their capacity).
//  - The camera is World::mainCamera(): its CameraParams, and its backgroundColor as the sky.
//    With no camera, drawScene is false and only the UI is filled.
//  - The light: the first Light enabled on an active object (direction = its forward axis,
//    colour, intensity, ambient); with none, FrameDesc's defaults stay.
//  - Only components that are enabled on active objects are drawn, in object creation order:
//    every MeshRenderer as a DrawItem (model = the transform's localToWorldMatrix; a mesh name
//    the hook maps to 0, or an unknown name, is skipped; curved meshes at the detail level
//    meshDetailFor gives for the pixels their bounding sphere spans on screen), every LineRenderer and TrailRenderer
//    with two points or more as a LineItem (trails fade), every live particle as a
//    ParticleItem, every TextMesh with text as a TextItem3D, then the UI through `res.ui`.
//  - A MeshRenderer whose texture has see-through texels ("net") is drawn in the blended pass:
//    its colour's alpha is capped just below 1.
//  - Hooks may be empty: without `mesh` no DrawItem is made, without `texture` meshes are
//    untextured, without `ui` there is no UI.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace engine {

class World;

struct FrameResources {
  // The GPU mesh for a mesh name at a detail level (see MeshRenderer.h: meshByName); 0 when
  // there is none. Called for every drawn renderer every frame: the caller caches.
  std::function<render::MeshHandle(const std::string& meshName, int detail)> mesh;
  // The GPU mesh for a renderer's own mesh (MeshRenderer::setCustomMesh) at a version; 0 when
  // there is none. Called for every drawn custom mesh every frame: the caller uploads again
  // only when the version changes, and frees what belongs to meshes that are gone.
  std::function<render::MeshHandle(const std::shared_ptr<render::MeshData>& mesh, uint64_t version)> customMesh;
  // The GPU texture for a texture name (see Textures.h); 0 for none. Never called with "".
  std::function<render::TextureHandle(const std::string& textureName)> texture;
  // Appends the frame's UI draw list (normally engine::collectUi).
  std::function<void(World&, std::vector<render::UiItem>&)> ui;
};

void buildFrame(World& world, render::FrameDesc& out, FrameResources& res);

// Hooks that make each named mesh (meshByName) and texture (generateTexture at
// defaultTextureSize) once, upload them through the given functions (normally the
// Renderer's upload and uploadTexture) and keep the handles by name, failures (0) included.
// Custom meshes are uploaded when first seen and again at each new version: through
// `updateMesh` in place when it succeeds (same vertex and index counts), else uploaded anew
// with the old handle given to `destroyMesh`; a custom mesh that no renderer holds any more
// has its handle given to `destroyMesh` the next time a new custom mesh is seen.
// `ui` is left empty.
using MeshUploader = std::function<render::MeshHandle(const render::MeshData&)>;
using MeshUpdater = std::function<bool(render::MeshHandle, const render::MeshData&)>;
using MeshDestroyer = std::function<void(render::MeshHandle)>;
using TextureUploader = std::function<render::TextureHandle(int width, int height, const uint8_t* rgbaTopFirst)>;
FrameResources cachedResources(MeshUploader uploadMesh, TextureUploader uploadTexture, MeshUpdater updateMesh = {},
                               MeshDestroyer destroyMesh = {});

}  // namespace engine
