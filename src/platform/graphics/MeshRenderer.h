// MeshRenderer: shows a generated mesh on its object, with a colour and an optional generated
// texture; and the table of meshes by name. Depends on the engine core and the renderer's
// plain data types (RenderTypes.h, MeshGen.h); no GL.
//
// Contract:
//  - The frame builder (FrameBuilder.h) draws every MeshRenderer that is enabled on an active
//    object, each frame, with the object's localToWorldMatrix as the model matrix. `enabled`
//    (Component::setEnabled, or "enabled" in a scene file) turns the renderer on and off.
//  - Fields may be changed at any time; the next frame shows the change.
//  - Mesh names: the engine's primitives below, and those the game adds with registerMesh.
//    Their unit sizes (every mesh is centred on the object's origin, in metres, before the
//    transform's scale):
//      "sphere"    diameter 1
//      "box"       1 x 1 x 1
//      "cylinder"  diameter 1, height 2 along local Y (like a CapsuleCollider's defaults)
//      "capsule"   diameter 1, height 2 along local Y, caps included
//      "torus"     ring around local Y in the XZ plane: outer diameter 1, tube diameter 0.2
//      "plane"     1 x 1 on local XZ facing +Y; uv (0, 0) at its -X -Z corner
//      "quad"      1 x 1 on local XY facing -Z (towards a camera that looks along +Z)
//  - The curved primitives (sphere, cylinder, capsule, torus), and registered meshes that say
//    so, come in detail levels: the frame builder picks a coarser one when the object looks
//    small on screen (meshDetailFor).
//    The shape and size are the same at every level; only the number of facets changes.
//    An unknown name draws nothing and is warned about once per renderer.
//  - Texture names ("" for none) are those of generateTexture (Textures.h).
//  - A mesh of the renderer's own (setCustomMesh) is drawn instead of the named one while it is
//    set, in the object's local space like the named meshes. Code that moves its vertices every
//    frame (a cloth) edits it through editCustomMesh() and then calls customMeshChanged(): the
//    frame builder uploads it again before the next draw (in place when the vertex and index
//    counts are unchanged). Custom meshes have no detail levels. Code that would rewrite it
//    each frame can instead set `beforeDraw`: the frame builder calls it just before it draws
//    the custom mesh, so the work is only done for frames that are drawn (none headless); it
//    returns whether it changed the mesh. A custom mesh may be a figure mesh (MeshData::figures,
//    platform/render/Figures.h): drawn once per figure, each copy posed by its own numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderTypes.h"

namespace engine {

class MeshRenderer : public Component {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  bool onlyDrawn() const override { return true; }
  std::string mesh = "box";   // one of the names above
  glm::vec4 color{1.0f};      // linear RGBA; alpha < 1 draws it see-through
  std::string texture;        // "" or a generated texture's name
  bool unlit = false;         // colour as is: no light, no shadow received
  bool doubleSided = false;   // back faces drawn too
  bool castShadows = true;    // opaque, lit items only
  bool vertexColors = false;  // multiply by the mesh's vertex colours (a mesh painted in them)

  void reflect(Reflector& r) override;

  // Set by the frame builder once it has warned about an unknown mesh name.
  bool warnedUnknownMesh = false;

  // Draws `data` instead of `mesh` from the next frame on (an empty mesh clears it).
  void setCustomMesh(render::MeshData data);
  // The custom mesh to edit in place, or null when there is none; call customMeshChanged after.
  render::MeshData* editCustomMesh() { return custom_.get(); }
  // Marks the custom mesh as changed: the next frame uploads it again.
  void customMeshChanged() { ++customVersion_; }
  const std::shared_ptr<render::MeshData>& customMesh() const { return custom_; }
  // Grows by one with every change of the custom mesh.
  uint64_t customMeshVersion() const { return customVersion_; }
  // Called by the frame builder with the custom mesh before drawing it; true = it changed.
  std::function<bool(render::MeshData&)> beforeDraw;

 private:
  std::shared_ptr<render::MeshData> custom_;
  uint64_t customVersion_ = 0;
};

// A mesh's unitRadius that is measured from the mesh itself (its farthest vertex from the
// origin, at least 0.01) the first time it is asked for: registering such a mesh builds nothing.
inline constexpr float kMeasuredRadius = -1.0f;

// How a named mesh is made.
struct MeshKind {
  // The mesh at its unit size and a detail level (0 full .. kMeshDetailLevels - 1 coarsest).
  std::function<render::MeshData(int detail)> make;
  bool detailLevels = false;  // whether the levels differ (else only level 0 is made)
  float unitRadius = 0.5f;    // radius of its bounding sphere at unit size, or kMeasuredRadius
};
// Adds a mesh name (or replaces the mesh of that name) for every MeshRenderer.
void registerMesh(std::string name, MeshKind kind);

// Whether `name` is one of the mesh names (the primitives above and the registered ones).
bool isMeshName(std::string_view name);
// The radius of the named mesh's bounding sphere at its unit size (0.5 for an unknown name); a
// mesh registered with kMeasuredRadius is built once here, the first time, and measured.
float meshUnitRadius(std::string_view name);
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
