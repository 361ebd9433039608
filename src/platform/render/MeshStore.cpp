// The renderer's meshes on the GPU (see MeshStore.h).
#include "platform/render/MeshStore.h"

#include <algorithm>
#include <cstring>

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>

#include "platform/render/Figures.h"
#include "platform/render/Shaders.h"

namespace engine::render {

void packedVertexAttributes() {
  using V = PackedVertex;
  glEnableVertexAttribArray(kAttrPosition);
  glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, pos)));
  glEnableVertexAttribArray(kAttrNormal);
  glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, normal)));
  glEnableVertexAttribArray(kAttrUv);
  glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
  glEnableVertexAttribArray(kAttrColor);
  glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, color)));
}

namespace {

// Calls `visit` with every point the mesh draws: its vertices, or each copy's of a figure mesh.
template <typename Visit>
void forEachDrawnPoint(const MeshData& mesh, Visit visit) {
  if (mesh.figures.empty()) {
    for (const glm::vec3& p : mesh.positions) visit(p);
    return;
  }
  for (const Figure& f : mesh.figures)
    for (size_t i = 0; i < mesh.positions.size(); ++i) visit(figureVertex(f, mesh.positions[i], mesh.colors[i]));
}

// The mesh's vertices as the GPU takes them; sets the bounds of `m` (its vertex count too):
// those of every copy for a figure mesh, as if it were posed on the CPU.
std::vector<PackedVertex> packVertices(const MeshData& mesh, GpuMesh& m) {
  std::vector<PackedVertex> v(mesh.positions.size());
  for (size_t i = 0; i < v.size(); ++i)
    v[i] = {mesh.positions[i], mesh.normals[i], mesh.uvs[i], mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i]};
  glm::vec3 lo(1e30f), hi(-1e30f);
  forEachDrawnPoint(mesh, [&](glm::vec3 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  });
  m.centre = (lo + hi) * 0.5f;
  m.halfSize = (hi - lo) * 0.5f;
  m.radius = 0.0f;
  forEachDrawnPoint(mesh, [&](glm::vec3 p) { m.radius = std::max(m.radius, glm::distance(p, m.centre)); });
  m.vertexCount = v.size();
  return v;
}

// A figure mesh's vertices and indices as one plain mesh, copy after copy (as posedFigures).
void expandFigures(const std::vector<Figure>& figures, std::vector<PackedVertex>& vertices, std::vector<uint32_t>& indices) {
  const std::vector<PackedVertex> one = std::move(vertices);
  const std::vector<uint32_t> oneIndices = std::move(indices);
  vertices.clear();
  indices.clear();
  for (const Figure& f : figures) {
    const auto base = static_cast<uint32_t>(vertices.size());
    for (const PackedVertex& v : one)
      vertices.push_back({figureVertex(f, v.pos, v.color), v.normal, v.uv, figureColor(f, v.color)});
    for (uint32_t i : oneIndices) indices.push_back(base + i);
  }
}

// Points the figure attributes at the bound buffer of Figure records, one a copy.
void figureAttributes() {
  static_assert(sizeof(Figure) == 32 * sizeof(float), "a figure is eight vec4 attributes");
  for (uint32_t i = 0; i < 8; ++i) {
    glEnableVertexAttribArray(kAttrFigure + i);
    glVertexAttribPointer(kAttrFigure + i, 4, GL_FLOAT, GL_FALSE, sizeof(Figure), reinterpret_cast<void*>(i * 4 * sizeof(float)));
    glVertexAttribDivisor(kAttrFigure + i, 1);
  }
}

void deleteBuffers(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  if (m.figureVbo) glDeleteBuffers(1, &m.figureVbo);
}

}  // namespace

MeshHandle MeshStore::add(const MeshData& mesh) {
  auto m = std::make_unique<GpuMesh>();
  const std::vector<PackedVertex> v = packVertices(mesh, *m);
  m->indexCount = static_cast<GLsizei>(mesh.indices.size());
  glGenVertexArrays(1, &m->vao);
  glGenBuffers(1, &m->vbo);
  glGenBuffers(1, &m->ibo);
  glBindVertexArray(m->vao);
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(PackedVertex)), v.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  packedVertexAttributes();
  if (!mesh.figures.empty()) {
    glGenBuffers(1, &m->figureVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m->figureVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.figures.size() * sizeof(Figure)), mesh.figures.data(),
                 GL_DYNAMIC_DRAW);
    figureAttributes();
    m->figures = static_cast<int>(mesh.figures.size());
  }
  glBindVertexArray(0);
  // A figure mesh joins batches by the vertices of all its copies, posed as the GPU poses them.
  m->batchable = allowBatching_ && v.size() * std::max<size_t>(mesh.figures.size(), 1) <= kMaxBatchedVertices;
#ifdef __EMSCRIPTEN__
  if (m->batchable) {
    m->cpuVertices = v;
    m->cpuIndices = mesh.indices;
    if (m->figures > 0) expandFigures(mesh.figures, m->cpuVertices, m->cpuIndices);
  }
#endif
  const MeshHandle h = next_++;
  meshes_[h] = std::move(m);
  return h;
}

bool MeshStore::update(MeshHandle handle, const MeshData& mesh) {
  auto it = meshes_.find(handle);
  if (it == meshes_.end()) return false;
  GpuMesh& m = *it->second;
  if (mesh.positions.size() != m.vertexCount || static_cast<GLsizei>(mesh.indices.size()) != m.indexCount ||
      static_cast<int>(mesh.figures.size()) != m.figures || !mesh.validate().empty()) {
    return false;
  }
  const std::vector<PackedVertex> v = packVertices(mesh, m);
  ++m.version;
#ifdef __EMSCRIPTEN__
  if (m.batchable) {
    m.cpuVertices = v;
    m.cpuIndices = mesh.indices;
    if (m.figures > 0) expandFigures(mesh.figures, m.cpuVertices, m.cpuIndices);
  }
#endif
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(v.size() * sizeof(PackedVertex)), v.data());
  if (m.figures > 0) {
    glBindBuffer(GL_ARRAY_BUFFER, m.figureVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(mesh.figures.size() * sizeof(Figure)), mesh.figures.data());
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void MeshStore::destroy(MeshHandle handle) {
  auto it = meshes_.find(handle);
  if (it == meshes_.end()) return;
  deleteBuffers(*it->second);
  meshes_.erase(it);
}

bool MeshStore::readBack(const GpuMesh& m, std::vector<PackedVertex>& vertices, std::vector<uint32_t>& indices) const {
  vertices.clear();
  indices.clear();
  if (!m.batchable) return false;
#ifdef __EMSCRIPTEN__
  vertices = m.cpuVertices;
  indices = m.cpuIndices;
#else
  // The VAO holds the index buffer's binding: unbind it so that binding the buffer here
  // changes no VAO's state.
  glBindVertexArray(0);
  auto copy = [](GLenum target, GLuint buffer, void* out, size_t bytes) {
    glBindBuffer(target, buffer);
    const void* p = glMapBufferRange(target, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
    if (p) std::memcpy(out, p, bytes);
    glUnmapBuffer(target);
    glBindBuffer(target, 0);
    return p != nullptr;
  };
  vertices.resize(m.vertexCount);
  indices.resize(static_cast<size_t>(m.indexCount));
  std::vector<Figure> figures(static_cast<size_t>(m.figures));
  if (!copy(GL_ARRAY_BUFFER, m.vbo, vertices.data(), vertices.size() * sizeof(PackedVertex)) ||
      !copy(GL_ELEMENT_ARRAY_BUFFER, m.ibo, indices.data(), indices.size() * sizeof(uint32_t)) ||
      (m.figures > 0 && !copy(GL_ARRAY_BUFFER, m.figureVbo, figures.data(), figures.size() * sizeof(Figure)))) {
    vertices.clear();
    indices.clear();
    return false;
  }
  if (m.figures > 0) expandFigures(figures, vertices, indices);
#endif
  return true;
}

const GpuMesh* MeshStore::find(MeshHandle handle) const {
  auto it = meshes_.find(handle);
  return it == meshes_.end() ? nullptr : it->second.get();
}

void MeshStore::clear() {
  for (auto& [h, m] : meshes_) deleteBuffers(*m);
  meshes_.clear();
}

}  // namespace engine::render
