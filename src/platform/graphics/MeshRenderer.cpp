// MeshRenderer's authored fields and the meshes by name (see MeshRenderer.h). Depends on the
// engine core and the CPU mesh generators of the renderer.
#include "platform/graphics/MeshRenderer.h"

#include <algorithm>
#include <array>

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

namespace {
constexpr std::string_view kMeshNames[] = {"sphere", "football", "box",  "cylinder", "capsule",
                                           "torus",  "plane",    "quad", "lawn"};
}  // namespace

bool isMeshName(std::string_view name) {
  for (std::string_view n : kMeshNames) {
    if (n == name) return true;
  }
  return false;
}

bool hasDetailLevels(std::string_view name) {
  return name == "sphere" || name == "football" || name == "cylinder" || name == "capsule" || name == "torus";
}

int meshDetailFor(float projectedSizePx) {
  if (projectedSizePx >= kFullDetailPx) return 0;
  if (projectedSizePx >= kMediumDetailPx) return 1;
  return 2;
}

render::MeshData meshByName(std::string_view name, int detail) {
  using namespace render;
  const int d = std::clamp(detail, 0, kMeshDetailLevels - 1);
  if (name == "sphere") return makeSphere(std::array{32, 16, 10}[d], std::array{16, 8, 6}[d], 0.5f);
  if (name == "football") return makeFootball(std::array{3, 2, 1}[d], 0.5f);
  if (name == "box") return makeBox(glm::vec3(1.0f));
  if (name == "cylinder") return makeCylinder(std::array{24, 12, 8}[d], 0.5f, 2.0f);
  if (name == "capsule") return makeCapsule(std::array{24, 12, 8}[d], std::array{8, 4, 2}[d], 0.5f, 2.0f);
  if (name == "torus") return makeTorus(0.4f, 0.1f, std::array{48, 24, 16}[d], std::array{16, 8, 6}[d]);
  if (name == "plane") return makePlane(1.0f, 1.0f, 10);
  if (name == "quad") return makeQuad(1.0f, 1.0f);
  if (name == "lawn") return makeLawn(1.0f, 1.0f, 10, 24, 4, 0.06f, 1);
  return {};
}

}  // namespace engine
