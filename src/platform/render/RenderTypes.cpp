// The renderer's plain data: mesh validation and the letterbox maths (see RenderTypes.h).
// Depends on GLM only.
#include "platform/render/RenderTypes.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

namespace engine::render {

// Helpers around plain render data: the largest scale in a model matrix, a mesh check, and the
// mapping between the fixed logical screen and a viewport. The scale is the longest of the
// matrix's first three columns, so translation has no effect. Both point conversions take the
// Letterbox that letterbox() computed, so they must be given the one for the current viewport
// size.
float maxAxisScale(const glm::mat4& model) {
  return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
}

std::string MeshData::validate() const {
  const size_t n = positions.size();
  if (n == 0) return "mesh has no vertices";
  if (normals.size() != n)
    return "mesh has " + std::to_string(normals.size()) + " normals for " + std::to_string(n) + " vertices";
  if (uvs.size() != n) return "mesh has " + std::to_string(uvs.size()) + " uvs for " + std::to_string(n) + " vertices";
  if (!colors.empty() && colors.size() != n)
    return "mesh has " + std::to_string(colors.size()) + " colours for " + std::to_string(n) + " vertices";
  if (!figures.empty()) {
    if (colors.size() != n) return "figure mesh has no slots (colours) for its vertices";
    const glm::vec4 most(4.0f, 2.0f, 5.0f, 3.0f);  // x, y, shift and colour slots
    for (size_t v = 0; v < n; ++v) {
      const glm::vec4 s = colors[v];
      if (glm::any(glm::greaterThan(s, most)) || glm::any(glm::lessThan(s, glm::vec4(0.0f))) || glm::floor(s) != s)
        return "figure mesh vertex " + std::to_string(v) + " has a slot out of range";
    }
  }
  if (indices.empty() || indices.size() % 3 != 0)
    return "mesh index count " + std::to_string(indices.size()) + " is not a positive multiple of 3";
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= n)
      return "mesh index " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", past the " + std::to_string(n) +
             " vertices";
  }
  return {};
}

Letterbox letterbox(int viewportW, int viewportH) {
  Letterbox box;
  if (viewportW <= 0 || viewportH <= 0) return {0, 0, 0, 0, 0.0f};
  // The smaller ratio lets the whole logical screen fit; bars fill the other direction.
  const float s = std::min(static_cast<float>(viewportW) / kScreenWidth, static_cast<float>(viewportH) / kScreenHeight);
  // Rounding could give 0 in a very thin viewport, hence the lower bound of 1.
  box.width = std::clamp(static_cast<int>(std::lround(kScreenWidth * s)), 1, viewportW);
  box.height = std::clamp(static_cast<int>(std::lround(kScreenHeight * s)), 1, viewportH);
  // An odd leftover pixel goes to the far side: 101 wide with a box of 100 gives x = 0.
  box.x = (viewportW - box.width) / 2;
  box.y = (viewportH - box.height) / 2;
  box.scale = static_cast<float>(box.height) / kScreenHeight;
  return box;
}

glm::vec2 logicalToViewport(const Letterbox& box, glm::vec2 logical) {
  return {box.x + logical.x * box.width / kScreenWidth, box.y + logical.y * box.height / kScreenHeight};
}

glm::vec2 viewportToLogical(const Letterbox& box, glm::vec2 p) {
  // An empty box would divide by zero. Points in the bars are not clamped and land outside the
  // logical screen.
  if (box.width <= 0 || box.height <= 0) return {0.0f, 0.0f};
  return {(p.x - box.x) * kScreenWidth / box.width, (p.y - box.y) * kScreenHeight / box.height};
}

}  // namespace engine::render
