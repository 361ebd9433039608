// Figure meshes posed on the CPU (see Figures.h).
#include "platform/render/Figures.h"

namespace engine::render {

glm::vec3 figureVertex(const Figure& f, glm::vec3 offset, glm::vec4 slots) {
  const int xs = static_cast<int>(slots.x), ys = static_cast<int>(slots.y), sh = static_cast<int>(slots.z);
  const float x = xs == 0 ? f.feet.x + offset.x : f.x[xs - 1];
  const float y = ys == 0 ? f.feet.y + offset.y : f.y[ys - 1];
  return {x + f.shift[sh], y + f.lift, f.feet.z + offset.z};
}

glm::vec4 figureColor(const Figure& f, glm::vec4 slots) { return f.colors[static_cast<int>(slots.w)]; }

MeshData posedFigures(const MeshData& m) {
  if (m.figures.empty()) return m;
  MeshData out;
  const size_t n = m.positions.size();
  for (const Figure& f : m.figures) {
    const auto base = static_cast<uint32_t>(out.positions.size());
    for (size_t v = 0; v < n; ++v) {
      out.positions.push_back(figureVertex(f, m.positions[v], m.colors[v]));
      out.normals.push_back(m.normals[v]);
      out.uvs.push_back(m.uvs[v]);
      out.colors.push_back(figureColor(f, m.colors[v]));
    }
    for (uint32_t i : m.indices) out.indices.push_back(base + i);
  }
  return out;
}

}  // namespace engine::render
