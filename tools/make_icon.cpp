// Draws the game's application icon: a shaded football on a green rounded square, written as
// a PNG. The build runs it to make the icon the desktop entry shows; nothing is drawn by hand.
//
//   make_icon OUT.png [SIZE]      (SIZE in pixels, default 256)
//
// The ball is a sphere seen from the front, lit from the upper left. Its panels are the faces
// of a truncated icosahedron: each point of the sphere belongs to the nearest of 32 face
// centres (12 pentagons, dark; 20 hexagons, white), and points almost equally near two centres
// are seams.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/render/Png.h"

namespace {

struct V3 {
  double x, y, z;
};

V3 norm(V3 v) {
  const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / l, v.y / l, v.z / l};
}
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Face centres of a truncated icosahedron: the icosahedron's 12 vertices (pentagons) and the
// 20 vertices of its dual dodecahedron (hexagons).
struct Panels {
  std::vector<V3> pentagons, hexagons;
};

Panels makePanels() {
  const double p = (1.0 + std::sqrt(5.0)) / 2.0;
  Panels out;
  for (int a : {-1, 1})
    for (int b : {-1, 1}) {
      out.pentagons.push_back(norm({0, double(a), b * p}));
      out.pentagons.push_back(norm({double(a), b * p, 0}));
      out.pentagons.push_back(norm({a * p, 0, double(b)}));
    }
  // A hexagon sits over every face of the icosahedron: three mutually neighbouring vertices
  // (neighbours are 63.4 degrees apart, cosine 0.447; the next are at cosine -0.447).
  const auto& v = out.pentagons;
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t j = i + 1; j < v.size(); ++j)
      for (size_t k = j + 1; k < v.size(); ++k)
        if (dot(v[i], v[j]) > 0.4 && dot(v[j], v[k]) > 0.4 && dot(v[i], v[k]) > 0.4)
          out.hexagons.push_back(norm({v[i].x + v[j].x + v[k].x, v[i].y + v[j].y + v[k].y, v[i].z + v[j].z + v[k].z}));
  return out;
}

// Rotates the ball a little so that it does not face the viewer square on.
V3 tilt(V3 v) {
  const double ax = 0.45, ay = -0.35;
  const V3 r1{v.x, v.y * std::cos(ax) - v.z * std::sin(ax), v.y * std::sin(ax) + v.z * std::cos(ax)};
  return {r1.x * std::cos(ay) + r1.z * std::sin(ay), r1.y, -r1.x * std::sin(ay) + r1.z * std::cos(ay)};
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_icon OUT.png [SIZE]\n");
    return 2;
  }
  const int size = argc > 2 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 2048) {
    std::fprintf(stderr, "make_icon: size %d is outside 16..2048\n", size);
    return 2;
  }
  const Panels panels = makePanels();
  const V3 light = norm({-0.5, 0.6, 0.65});
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  constexpr int kSamples = 3;  // 3 x 3 samples a pixel smooth the edges
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double acc[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Unit square coordinates, y up.
          const double u = (px + (sx + 0.5) / kSamples) / size;
          const double v = 1.0 - (py + (sy + 0.5) / kSamples) / size;
          // Rounded square background with a vertical green gradient and mown stripes.
          const double m = 0.04, r = 0.2;
          const double qx = std::max(std::abs(u - 0.5) - (0.5 - m - r), 0.0);
          const double qy = std::max(std::abs(v - 0.5) - (0.5 - m - r), 0.0);
          if (std::sqrt(qx * qx + qy * qy) > r) continue;
          const bool stripe = static_cast<int>(v * 8.0) % 2 == 0;
          double col[3] = {0.16 + 0.1 * v, 0.52 + 0.18 * v, 0.2 + 0.06 * v};
          if (stripe) {
            col[0] *= 0.9;
            col[1] *= 0.9;
            col[2] *= 0.9;
          }
          // Shadow under the ball.
          const double sdx = (u - 0.53) / 0.3, sdy = (v - 0.16) / 0.07;
          const double shadow = clamp01(1.0 - (sdx * sdx + sdy * sdy));
          for (double& c : col) c *= 1.0 - 0.45 * shadow;
          // The ball.
          const double bx = (u - 0.5) / 0.34, by = (v - 0.54) / 0.34;
          const double rr = bx * bx + by * by;
          if (rr <= 1.0) {
            const V3 n{bx, by, std::sqrt(1.0 - rr)};
            const V3 s = tilt(n);
            double best = -2, second = -2;
            bool bestPentagon = false;
            auto consider = [&](const std::vector<V3>& list, bool pentagon) {
              for (const V3& c : list) {
                const double d = dot(s, c);
                if (d > best) {
                  second = best;
                  best = d;
                  bestPentagon = pentagon;
                } else if (d > second) {
                  second = d;
                }
              }
            };
            consider(panels.pentagons, true);
            consider(panels.hexagons, false);
            double base = bestPentagon ? 0.1 : 0.96;
            if (best - second < 0.012) base = 0.35;  // seam
            const double diffuse = clamp01(dot(n, light));
            const V3 h = norm({light.x, light.y, light.z + 1.0});
            const double shine = std::pow(clamp01(dot(n, h)), 40.0);
            const double shade = 0.35 + 0.65 * diffuse;
            for (double& c : col) c = clamp01(base * shade + 0.5 * shine);
          }
          for (int k = 0; k < 3; ++k) acc[k] += col[k];
          acc[3] += 1.0;
        }
      }
      const double n = kSamples * kSamples;
      uint8_t* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      const double alpha = acc[3] / n;
      for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(std::lround(255.0 * (acc[3] > 0 ? acc[k] / acc[3] : 0.0)));
      out[3] = static_cast<uint8_t>(std::lround(255.0 * alpha));
    }
  }
  std::string error;
  if (!engine::render::writePng(argv[1], size, size, rgba, &error)) {
    std::fprintf(stderr, "make_icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
