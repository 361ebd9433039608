// MeshRenderer: shows one of the engine's generated meshes on its object, with a colour and an
// optional generated texture. Depends on the engine core and the renderer's plain data types
// (RenderTypes.h, MeshGen.h); no GL.
//
// Contract:
//  - The frame builder (FrameBuilder.h) draws every MeshRenderer that is enabled on an active
//    object, each frame, with the object's localToWorldMatrix as the model matrix. `enabled`
//    (Component::setEnabled, or "enabled" in a scene file) turns the renderer on and off.
//  - Fields may be changed at any time; the next frame shows the change.
//  - Mesh names and their unit sizes (every mesh is centred on the object's origin, in metres,
//    before the transform's scale):
//      "sphere"    diameter 1
//      "football"  diameter 1; black and white panels as vertex colours (set vertexColors)
//      "box"       1 x 1 x 1
//      "cylinder"  diameter 1, height 2 along local Y (like a CapsuleCollider's defaults)
//      "capsule"   diameter 1, height 2 along local Y, caps included
//      "torus"     ring around local Y in the XZ plane: outer diameter 1, tube diameter 0.2
//      "plane"     1 x 1 on local XZ facing +Y; uv (0, 0) at its -X -Z corner
//      "quad"      1 x 1 on local XY facing -Z (towards a camera that looks along +Z)
//      "lawn"      1 x 1 on local XZ facing +Y, ten mown stripes across Z in two greens with a
//                  gentle mottle, as vertex colours (set vertexColors); no texture needed
//  - The curved meshes (sphere, football, cylinder, capsule, torus) come in detail levels: the
//    frame builder picks a coarser one when the object looks small on screen (meshDetailFor).
//    The shape and size are the same at every level; only the number of facets changes.
//    An unknown name draws nothing and is warned about once per renderer.
//  - Texture names ("" for none) are those of generateTexture (Textures.h).
#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderTypes.h"

namespace engine {

class MeshRenderer : public Component {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  std::string mesh = "box";     // one of the names above
  glm::vec4 color{1.0f};        // linear RGBA; alpha < 1 draws it see-through
  std::string texture;          // "" or a generated texture's name
  bool unlit = false;           // colour as is: no light, no shadow received
  bool doubleSided = false;     // back faces drawn too
  bool castShadows = true;      // opaque, lit items only
  bool vertexColors = false;    // multiply by the mesh's vertex colours (the football's panels)

  void reflect(Reflector& r) override;

  // Set by the frame builder once it has warned about an unknown mesh name.
  bool warnedUnknownMesh = false;
};

// Whether `name` is one of the mesh names above.
bool isMeshName(std::string_view name);
// Detail levels of the curved meshes: 0 is the full mesh, kMeshDetailLevels - 1 the coarsest.
inline constexpr int kMeshDetailLevels = 3;
// On-screen sizes (pixels across the object's bounding sphere) from which a level is used.
inline constexpr float kFullDetailPx = 64.0f;
inline constexpr float kMediumDetailPx = 20.0f;
// Whether the mesh of that name has coarser levels (the others are the same at every level).
bool hasDetailLevels(std::string_view name);
// The level for an object that spans `projectedSizePx` logical pixels on screen.
int meshDetailFor(float projectedSizePx);
// The mesh of that name at its unit size (see above) and detail level (clamped to the levels
// there are); empty MeshData for an unknown name.
render::MeshData meshByName(std::string_view name, int detail = 0);

}  // namespace engine
