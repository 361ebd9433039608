// MeshRenderer's authored fields and the meshes by name (see MeshRenderer.h). Depends on the
// engine core and the CPU mesh generators of the renderer.
#include "platform/graphics/MeshRenderer.h"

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
constexpr std::string_view kMeshNames[] = {"sphere", "football", "box",   "cylinder",
                                           "capsule", "torus",   "plane", "quad"};
}  // namespace

bool isMeshName(std::string_view name) {
  for (std::string_view n : kMeshNames) {
    if (n == name) return true;
  }
  return false;
}

render::MeshData meshByName(std::string_view name) {
  using namespace render;
  if (name == "sphere") return makeSphere(32, 16, 0.5f);
  if (name == "football") return makeFootball(3, 0.5f);
  if (name == "box") return makeBox(glm::vec3(1.0f));
  if (name == "cylinder") return makeCylinder(24, 0.5f, 2.0f);
  if (name == "capsule") return makeCapsule(24, 8, 0.5f, 2.0f);
  if (name == "torus") return makeTorus(0.4f, 0.1f, 48, 16);
  if (name == "plane") return makePlane(1.0f, 1.0f, 10);
  if (name == "quad") return makeQuad(1.0f, 1.0f);
  return {};
}

}  // namespace engine
