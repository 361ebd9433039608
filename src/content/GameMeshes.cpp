// The game's meshes (see GameMeshes.h).
#include "content/GameMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/graphics/MeshRenderer.h"
#include "platform/render/GridHash.h"
#include "platform/render/MeshGen.h"

namespace game {

namespace render = engine::render;

namespace {
// Builds the lawn and the football as triangle lists with vertex colours, and gives the engine a
// maker for each by name. Both builders raise counts below 1 to 1, share no state and return a
// fresh mesh. A vertex holds one colour, so each stripe and panel adds vertices of its own;
// sharing them would blend the colours across the border.
constexpr float kPi = glm::pi<float>();
}  // namespace

render::MeshData makeLawn(float sizeX, float sizeZ, int bands, int columns, int rowsPerBand, float mottle, uint32_t seed) {
  bands = std::max(bands, 1);
  columns = std::max(columns, 1);
  rowsPerBand = std::max(rowsPerBand, 1);
  const int rows = bands * rowsPerBand;  // mottle rows over the whole lawn
  render::MeshData m;
  for (int band = 0; band < bands; ++band) {
    const glm::vec4 base = band % 2 == 0 ? kLawnLight : kLawnDark;
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int r = 0; r <= rowsPerBand; ++r) {
      const int row = band * rowsPerBand + r;  // shared with the next stripe's first row
      const float v = static_cast<float>(row) / static_cast<float>(rows);
      for (int c = 0; c <= columns; ++c) {
        const float u = static_cast<float>(c) / static_cast<float>(columns);
        render::addVertex(m, {(u - 0.5f) * sizeX, 0.0f, (v - 0.5f) * sizeZ}, {0, 1, 0}, {u, v});
        // The same grid point has the same mottle on both sides of a stripe border.
        const float k =
            1.0f + mottle * (2.0f * render::gridHash01(static_cast<uint32_t>(c), static_cast<uint32_t>(row), seed) - 1.0f);
        m.colors.push_back(glm::vec4(glm::vec3(base) * k, 1.0f));
      }
    }
    const uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rowsPerBand; ++r) {
      for (int c = 0; c < columns; ++c) {
        const uint32_t a = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
        const uint32_t b = a + 1, d = a + stride, e = d + 1;
        render::addTriangle(m, a, e, b);
        render::addTriangle(m, a, d, e);
      }
    }
  }
  return m;
}

render::MeshData makeFootball(int subdivisions, float radius) {
  subdivisions = std::max(subdivisions, 1);
  // Icosahedron: 12 vertices, each with 5 neighbours at the edge length 2.
  const float g = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::vector<glm::vec3> ico;
  for (float s1 : {-1.0f, 1.0f}) {
    for (float s2 : {-1.0f, 1.0f}) {
      ico.push_back({0.0f, s1, s2 * g});
      ico.push_back({s1, s2 * g, 0.0f});
      ico.push_back({s2 * g, 0.0f, s1});
    }
  }
  auto adjacent = [&](size_t i, size_t j) { return i != j && std::fabs(glm::distance(ico[i], ico[j]) - 2.0f) < 1e-3f; };

  // Panels of the truncated icosahedron as corner lists on the polyhedron (cut at 1/3 of each edge).
  struct Panel {
    std::vector<glm::vec3> corners;
    glm::vec4 color;
  };
  std::vector<Panel> panels;
  for (size_t i = 0; i < ico.size(); ++i) {  // pentagons around the icosahedron's vertices
    Panel p{{}, kFootballBlack};
    for (size_t j = 0; j < ico.size(); ++j)
      if (adjacent(i, j)) p.corners.push_back(ico[i] + (ico[j] - ico[i]) / 3.0f);
    panels.push_back(std::move(p));
  }
  for (size_t a = 0; a < ico.size(); ++a) {  // hexagons on the icosahedron's faces
    for (size_t b = a + 1; b < ico.size(); ++b) {
      if (!adjacent(a, b)) continue;
      for (size_t c = b + 1; c < ico.size(); ++c) {
        if (!adjacent(a, c) || !adjacent(b, c)) continue;
        Panel p{{}, kFootballWhite};
        const glm::vec3 v[3] = {ico[a], ico[b], ico[c]};
        for (int e = 0; e < 3; ++e) {
          const glm::vec3& from = v[e];
          const glm::vec3& to = v[(e + 1) % 3];
          p.corners.push_back(from + (to - from) / 3.0f);
          p.corners.push_back(from + (to - from) * (2.0f / 3.0f));
        }
        panels.push_back(std::move(p));
      }
    }
  }

  render::MeshData m;
  const int n = subdivisions;
  for (Panel& panel : panels) {
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : panel.corners) centre += c;
    centre /= static_cast<float>(panel.corners.size());
    // Order the corners counter-clockwise about the panel's outward normal.
    const glm::vec3 nrm = glm::normalize(centre);
    const glm::vec3 t1 = glm::normalize(panel.corners[0] - centre);
    const glm::vec3 t2 = glm::cross(nrm, t1);
    std::sort(panel.corners.begin(), panel.corners.end(), [&](const glm::vec3& x, const glm::vec3& y) {
      return std::atan2(glm::dot(x - centre, t2), glm::dot(x - centre, t1)) <
             std::atan2(glm::dot(y - centre, t2), glm::dot(y - centre, t1));
    });
    const size_t k = panel.corners.size();
    for (size_t e = 0; e < k; ++e) {
      const glm::vec3 A = centre, B = panel.corners[e], C = panel.corners[(e + 1) % k];
      // Subdivided fan triangle: grid points A + (B-A) i/n + (C-A) j/n with i + j <= n.
      std::vector<uint32_t> grid;
      auto at = [&](int i, int j) { return grid[static_cast<size_t>(i * (n + 1) + j)]; };
      grid.assign(static_cast<size_t>((n + 1) * (n + 1)), 0);
      for (int i = 0; i <= n; ++i) {
        for (int j = 0; i + j <= n; ++j) {
          glm::vec3 q = A + (B - A) * (static_cast<float>(i) / static_cast<float>(n)) +
                        (C - A) * (static_cast<float>(j) / static_cast<float>(n));
          glm::vec3 dir = glm::normalize(q);
          glm::vec2 uv{std::atan2(dir.z, dir.x) / (2.0f * kPi) + 0.5f, 0.5f + std::asin(std::clamp(dir.y, -1.0f, 1.0f)) / kPi};
          grid[static_cast<size_t>(i * (n + 1) + j)] = render::addVertex(m, dir * radius, dir, uv);
          m.colors.push_back(panel.color);
        }
      }
      for (int i = 0; i < n; ++i) {
        for (int j = 0; i + j < n; ++j) {
          render::addTriangle(m, at(i, j), at(i + 1, j), at(i, j + 1));
          if (i + j < n - 1) render::addTriangle(m, at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
      }
    }
  }
  return m;
}

render::MeshData makeTrainingCone(int segments) {
  segments = std::max(segments, 3);
  render::MeshData m;
  auto paint = [&](glm::vec4 c) { m.colors.resize(m.positions.size(), c); };  // the vertices added since
  // The base plate: a flat box 1 x 0.06 x 1 on the floor.
  {
    render::MeshData plate = render::makeBox({1.0f, 0.06f, 1.0f});
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (size_t i = 0; i < plate.positions.size(); ++i)
      render::addVertex(m, plate.positions[i] + glm::vec3(0.0f, -0.47f, 0.0f), plate.normals[i], plate.uvs[i]);
    for (size_t i = 0; i + 2 < plate.indices.size(); i += 3)
      render::addTriangle(m, first + plate.indices[i], first + plate.indices[i + 1], first + plate.indices[i + 2]);
    paint(kConeOrange);
  }
  // The body, in bands of one colour each, from the plate's top (-0.44) to the top (0.5).
  const float bottom = -0.44f, top = 0.5f, r0 = 0.35f, r1 = 0.06f;
  auto radius = [&](float y) { return r0 + (r1 - r0) * (y - bottom) / (top - bottom); };
  const float slope = (r0 - r1) / (top - bottom);
  struct Band {
    float y0, y1;
    glm::vec4 c;
  };
  for (const Band& b : {Band{bottom, 0.0f, kConeOrange}, Band{0.0f, 0.16f, kConeWhite}, Band{0.16f, top, kConeOrange}}) {
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i <= segments; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
      const glm::vec3 n = glm::normalize(glm::vec3(std::cos(a), slope, std::sin(a)));
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      render::addVertex(m, {radius(b.y0) * std::cos(a), b.y0, radius(b.y0) * std::sin(a)}, n, {u, 0.0f});
      render::addVertex(m, {radius(b.y1) * std::cos(a), b.y1, radius(b.y1) * std::sin(a)}, n, {u, 1.0f});
    }
    for (int i = 0; i < segments; ++i) {
      const uint32_t lo = first + static_cast<uint32_t>(2 * i), hi = lo + 1, lo2 = lo + 2, hi2 = lo + 3;
      render::addTriangle(m, lo, hi, hi2);
      render::addTriangle(m, lo, hi2, lo2);
    }
    paint(b.c);
  }
  // The blunt top: a disc facing up.
  const uint32_t centre = render::addVertex(m, {0.0f, top, 0.0f}, {0, 1, 0}, {0.5f, 0.5f});
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    render::addVertex(m, {r1 * std::cos(a), top, r1 * std::sin(a)}, {0, 1, 0}, {0.5f, 0.5f});
  }
  for (int i = 0; i < segments; ++i)
    render::addTriangle(m, centre, centre + 2 + static_cast<uint32_t>(i), centre + 1 + static_cast<uint32_t>(i));
  paint(kConeOrange);
  return m;
}

void registerGameMeshes() {
  engine::registerMesh("football", {[](int d) {
                                      return makeFootball(std::array{3, 2, 1}[static_cast<size_t>(d)], 0.5f);
                                    },
                                    true, 0.5f});
  engine::registerMesh("lawn", {[](int) { return makeLawn(1.0f, 1.0f, 10, 24, 4, 0.06f, 1); }, false, 0.707f});
  engine::registerMesh("cone", {[](int d) {
                                  return makeTrainingCone(std::array{20, 12, 8}[static_cast<size_t>(d)]);
                                },
                                true, 0.87f});
}

}  // namespace game
