// MeshRenderer's authored fields and the meshes by name (see MeshRenderer.h). Depends on the
// engine core and the CPU mesh generators of the renderer.
#include "platform/graphics/MeshRenderer.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

#include "platform/core/NameTable.h"
#include "platform/render/MeshGen.h"

namespace engine {

void MeshRenderer::reflect(Reflector& r) {
  field(r, "mesh", mesh);
  field(r, "color", color);
  field(r, "texture", texture);
  field(r, "unlit", unlit);
  field(r, "doubleSided", doubleSided);
  field(r, "castShadows", castShadows);
  field(r, "vertexColors", vertexColors);
}

void MeshRenderer::setCustomMesh(render::MeshData data) {
  if (data.positions.empty()) {
    custom_.reset();
  } else {
    // Each call makes a new shared object instead of changing the old one, so a cache keyed by the
    // mesh's address, like the one in cachedResources, treats it as a new mesh and can free the
    // former.
    custom_ = std::make_shared<render::MeshData>(std::move(data));
  }
  ++customVersion_;
}

namespace {

// The engine's primitives, then whatever the game registers.
NameTable<MeshKind>& meshes() {
  static NameTable<MeshKind> table = [] {
    using namespace render;
    NameTable<MeshKind> t;
    auto level = [](std::array<int, kMeshDetailLevels> counts, int d) { return counts[static_cast<size_t>(d)]; };
    t.add("sphere", {[=](int d) { return makeSphere(level({32, 16, 10}, d), level({16, 8, 6}, d), 0.5f); }, true, 0.5f});
    t.add("box", {[](int) { return makeBox(glm::vec3(1.0f)); }, false, 0.866f});
    t.add("cylinder", {[=](int d) { return makeCylinder(level({24, 12, 8}, d), 0.5f, 2.0f); }, true, 1.118f});
    t.add("capsule", {[=](int d) { return makeCapsule(level({24, 12, 8}, d), level({8, 4, 2}, d), 0.5f, 2.0f); }, true, 1.0f});
    t.add("torus", {[=](int d) { return makeTorus(0.4f, 0.1f, level({48, 24, 16}, d), level({16, 8, 6}, d)); }, true, 0.5f});
    t.add("plane", {[](int) { return makePlane(1.0f, 1.0f, 10); }, false, 0.707f});
    t.add("quad", {[](int) { return makeQuad(1.0f, 1.0f); }, false, 0.707f});
    return t;
  }();
  return table;
}

}  // namespace

void registerMesh(std::string name, MeshKind kind) { meshes().add(std::move(name), std::move(kind)); }

bool isMeshName(std::string_view name) { return meshes().has(name); }

bool hasDetailLevels(std::string_view name) {
  const MeshKind* k = meshes().find(name);
  return k && k->detailLevels;
}

float meshUnitRadius(std::string_view name) {
  MeshKind* k = meshes().find(name);
  if (!k) return 0.5f;
  if (k->unitRadius < 0.0f) {
    float r = 0.0f;
    if (k->make) {
      for (const glm::vec3& p : k->make(0).positions) r = std::max(r, glm::length(p));
    }
    k->unitRadius = std::max(r, 0.01f);
  }
  return k->unitRadius;
}

// Level 0 is the finest. The larger threshold has to be tested first, and a size exactly on a
// threshold gets the finer level.
int meshDetailFor(float projectedSizePx) {
  if (projectedSizePx >= kFullDetailPx) return 0;
  if (projectedSizePx >= kMediumDetailPx) return 1;
  return 2;
}

render::MeshData meshByName(std::string_view name, int detail) {
  const MeshKind* k = meshes().find(name);
  // An unknown name or a kind without a generator gives an empty mesh, not an error.
  if (!k || !k->make) return {};
  return k->make(k->detailLevels ? std::clamp(detail, 0, kMeshDetailLevels - 1) : 0);
}

}  // namespace engine
