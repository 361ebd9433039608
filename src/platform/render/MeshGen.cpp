// Meshes generated on the CPU (see MeshGen.h). Depends on GLM and RenderTypes.h.
#include "platform/render/MeshGen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::render {

// Builds triangle meshes by appending vertices, then index triples that refer to them. New
// vertices all go through addVertex, which pushes position, normal and uv together, so arrays of
// equal length stay equal and the returned index fits all three. Surfaces that close on themselves
// repeat their first column at the end, because u = 0 and u = 1 need separate vertices at the same
// place. Triangles are ordered so that cross(second - first, third - first) points along the
// surface normal, and recomputeNormals relies on that order to rebuild normals after positions
// have moved.
uint32_t addVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

void addTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }

namespace {

constexpr float kPi = glm::pi<float>();

// Rows of a surface of revolution around Y: each row is `segments + 1` vertices (the seam is
// doubled for the uvs); rows run from the top down. `poleTop`/`poleBottom` drop the triangles
// that would be degenerate at a pole.
void stitchRows(MeshData& m, uint32_t base, int rows, int segments, bool poleTop, bool poleBottom) {
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int i = 0; i + 1 < rows; ++i) {
    for (int j = 0; j < segments; ++j) {
      uint32_t a = base + static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(j);
      uint32_t b = a + stride;  // next row down
      uint32_t c = b + 1;
      uint32_t d = a + 1;  // next around
      if (!(poleTop && i == 0)) addTriangle(m, a, d, b);
      if (!(poleBottom && i == rows - 2)) addTriangle(m, d, c, b);
    }
  }
}

}  // namespace

// Theta runs from 0 at the top pole to pi at the bottom, and the unit direction serves as normal
// and, times the radius, as position. Each pole is a whole row of coincident vertices, so every
// column keeps its own u there. The defaults give 17 x 33 = 561 vertices and 1024 - 64 = 960
// triangles.
MeshData makeSphere(int segments, int rings, float radius) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  MeshData m;
  for (int i = 0; i <= rings; ++i) {
    float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);
    for (int j = 0; j <= segments; ++j) {
      float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      glm::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      addVertex(m, n * radius, n,
                {static_cast<float>(j) / static_cast<float>(segments), 1.0f - static_cast<float>(i) / static_cast<float>(rings)});
    }
  }
  stitchRows(m, 0, rings + 1, segments, true, true);
  return m;
}

// Two half spheres pushed apart along Y. Both contain an equator row, and the strip stitched
// between those two rows is the straight wall, so the wall needs no vertices of its own.
MeshData makeCapsule(int segments, int rings, float radius, float height) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  height = std::max(height, 2.0f * radius);
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5. The clamp above keeps
  // it from going negative; at exactly 2 * radius the wall strip has no height.
  const float half = height * 0.5f - radius;
  MeshData m;
  int rows = 0;
  for (int hemi = 0; hemi < 2; ++hemi) {
    for (int k = 0; k <= rings; ++k) {
      // The upper half covers 0 to pi/2 and the lower pi/2 to pi, so theta = pi/2 occurs twice,
      // each time with a different yOff.
      float theta = 0.5f * kPi * (static_cast<float>(hemi) + static_cast<float>(k) / static_cast<float>(rings));
      float yOff = hemi == 0 ? half : -half;
      for (int j = 0; j <= segments; ++j) {
        float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        glm::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        glm::vec3 p = n * radius + glm::vec3(0.0f, yOff, 0.0f);
        // v follows the actual height rather than the row number, so a texture is not squeezed at
        // the wall: with the defaults the upper equator, at y = 0.5, gets v = 0.75.
        addVertex(m, p, n, {static_cast<float>(j) / static_cast<float>(segments), (p.y + height * 0.5f) / height});
      }
      ++rows;
    }
  }
  stitchRows(m, 0, rows, segments, true, true);
  return m;
}

MeshData makeCylinder(int segments, float radius, float height) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  MeshData m;
  // Side: two rows, top then bottom.
  for (int row = 0; row < 2; ++row) {
    for (int j = 0; j <= segments; ++j) {
      float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      glm::vec3 n{std::cos(phi), 0.0f, std::sin(phi)};
      addVertex(m, n * radius + glm::vec3(0.0f, row == 0 ? h : -h, 0.0f), n,
                {static_cast<float>(j) / static_cast<float>(segments), row == 0 ? 1.0f : 0.0f});
    }
  }
  // Neither row shrinks to a point, so both triangles of each cell are kept.
  stitchRows(m, 0, 2, segments, false, false);
  // Caps.
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap == 0 ? h : -h;
    glm::vec3 n{0.0f, cap == 0 ? 1.0f : -1.0f, 0.0f};
    // The caps get their own rim vertices because their normals point along Y, while the side's
    // point outwards; sharing them would smooth the shading over the edge.
    uint32_t centre = addVertex(m, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int j = 0; j <= segments; ++j) {
      float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      float c = std::cos(phi), s = std::sin(phi);
      addVertex(m, {c * radius, y, s * radius}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int j = 0; j < segments; ++j) {
      uint32_t p0 = first + static_cast<uint32_t>(j), p1 = p0 + 1;
      // Rising phi turns from +X towards +Z, which seen from above is clockwise, so the top cap
      // swaps its rim vertices to face +Y and the bottom one does not.
      if (cap == 0) addTriangle(m, centre, p1, p0);
      else addTriangle(m, centre, p0, p1);
    }
  }
  return m;
}

MeshData makeBox(glm::vec3 size) {
  struct Face {
    glm::vec3 n, u, v;
  };
  // u x v = -n: the uvs read upright from outside the box.
  static const std::array<Face, 6> faces{{
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  }};
  const glm::vec3 h = size * 0.5f;
  MeshData m;
  for (const Face& f : faces) {
    uint32_t a = addVertex(m, (f.n - f.u - f.v) * h, f.n, {0, 0});
    uint32_t b = addVertex(m, (f.n + f.u - f.v) * h, f.n, {1, 0});
    uint32_t c = addVertex(m, (f.n + f.u + f.v) * h, f.n, {1, 1});
    uint32_t d = addVertex(m, (f.n - f.u + f.v) * h, f.n, {0, 1});
    addTriangle(m, a, c, b);
    addTriangle(m, a, d, c);
  }
  return m;
}

// Phi goes around the Y axis and psi around the tube. Both directions close, so both repeat their
// first vertex, and there are no poles to leave out.
MeshData makeTorus(float majorRadius, float minorRadius, int segments, int sides) {
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  MeshData m;
  for (int i = 0; i <= segments; ++i) {
    float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    for (int k = 0; k <= sides; ++k) {
      float psi = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
      glm::vec3 n{std::cos(psi) * std::cos(phi), std::sin(psi), std::cos(psi) * std::sin(phi)};
      glm::vec3 ring{std::cos(phi) * majorRadius, 0.0f, std::sin(phi) * majorRadius};
      addVertex(m, ring + n * minorRadius, n,
                {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(k) / static_cast<float>(sides)});
    }
  }
  // The inner loop runs around the tube, so a row holds `sides + 1` vertices and `a + stride` is
  // the same tube position one segment further on.
  const uint32_t stride = static_cast<uint32_t>(sides + 1);
  for (int i = 0; i < segments; ++i) {
    for (int k = 0; k < sides; ++k) {
      uint32_t a = static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(k);
      uint32_t b = a + stride, c = b + 1, d = a + 1;
      addTriangle(m, a, d, b);
      addTriangle(m, d, c, b);
    }
  }
  return m;
}

MeshData makePlane(float sizeX, float sizeZ, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  const int n = subdivisions;
  MeshData m;
  for (int iz = 0; iz <= n; ++iz) {
    for (int ix = 0; ix <= n; ++ix) {
      float u = static_cast<float>(ix) / static_cast<float>(n), v = static_cast<float>(iz) / static_cast<float>(n);
      addVertex(m, {(u - 0.5f) * sizeX, 0.0f, (v - 0.5f) * sizeZ}, {0, 1, 0}, {u, v});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(n + 1);
  for (int iz = 0; iz < n; ++iz) {
    for (int ix = 0; ix < n; ++ix) {
      uint32_t a = static_cast<uint32_t>(iz) * stride + static_cast<uint32_t>(ix);
      uint32_t b = a + 1, d = a + stride, c = d + 1;
      // Here c is the corner diagonal to a, and the order a, c, b makes the cross product point to
      // +Y.
      addTriangle(m, a, c, b);
      addTriangle(m, a, d, c);
    }
  }
  return m;
}

MeshData makeQuad(float width, float height) {
  MeshData m;
  const glm::vec3 n{0, 0, -1};
  uint32_t a = addVertex(m, {-0.5f * width, -0.5f * height, 0}, n, {0, 0});
  uint32_t b = addVertex(m, {0.5f * width, -0.5f * height, 0}, n, {1, 0});
  uint32_t c = addVertex(m, {0.5f * width, 0.5f * height, 0}, n, {1, 1});
  uint32_t d = addVertex(m, {-0.5f * width, 0.5f * height, 0}, n, {0, 1});
  addTriangle(m, a, c, b);
  addTriangle(m, a, d, c);
  return m;
}

MeshData makeGrid(float width, float height, int columns, int rows) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  MeshData m;
  const glm::vec3 n{0, 0, -1};
  for (int r = 0; r <= rows; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rows);
    for (int c = 0; c <= columns; ++c) {
      const float u = static_cast<float>(c) / static_cast<float>(columns);
      addVertex(m, {(u - 0.5f) * width, (v - 0.5f) * height, 0}, n, {u, v});
    }
  }
  // With 8 columns a row holds 9 vertices, so column 2 of row 1 is index 11.
  const auto at = [columns](int c, int r) { return static_cast<uint32_t>(r * (columns + 1) + c); };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      addTriangle(m, at(c, r), at(c + 1, r + 1), at(c + 1, r));  // wound as makeQuad: facing -Z
      addTriangle(m, at(c, r), at(c, r + 1), at(c + 1, r + 1));
    }
  }
  return m;
}

// Normals are summed per index, not per place: vertices doubled at a seam or a hard edge are
// averaged separately, so a crease can appear along a seam.
void recomputeNormals(MeshData& mesh) {
  std::vector<glm::vec3> sum(mesh.positions.size(), glm::vec3(0.0f));
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    // A triangle with an index out of range is skipped whole, before any position is read.
    if (a >= sum.size() || b >= sum.size() || c >= sum.size()) continue;
    // The cross product is left unnormalised: its length is twice the triangle's area, which gives
    // the weighting.
    const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    sum[a] += face;
    sum[b] += face;
    sum[c] += face;
  }
  // Only slots added by this resize get -Z; existing normals stay as the fallback for vertices
  // whose sum is too short to normalise below.
  mesh.normals.resize(mesh.positions.size(), glm::vec3(0, 0, -1));
  for (size_t i = 0; i < sum.size(); ++i) {
    const float len = glm::length(sum[i]);
    if (len > 1e-12f) mesh.normals[i] = sum[i] / len;
  }
}

}  // namespace engine::render
