// The game's textures (see GameTextures.h): each a pure function of the texel position (a hash
// of it stands in for noise).
#include "content/GameTextures.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graphics/Textures.h"
#include "platform/render/GridHash.h"

namespace game {

namespace {

void grass(std::vector<uint8_t>& img, int w, int h) {
  constexpr int kBands = 10;
  for (int y = 0; y < h; ++y) {
    // Rows are stored top first; bands count from the bottom (v = 0) like the uvs.
    const int fromBottom = h - 1 - y;
    const bool light = ((fromBottom * kBands) / h) % 2 == 0;
    for (int x = 0; x < w; ++x) {
      const float grain = engine::render::gridHash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 1u) - 0.5f;
      const float k = 1.0f + 0.12f * grain;
      if (light) engine::putTexel(img, w, x, y, 0.23f * k, 0.55f * k, 0.16f * k, 1.0f);
      else engine::putTexel(img, w, x, y, 0.18f * k, 0.45f * k, 0.13f * k, 1.0f);
    }
  }
}

void net(std::vector<uint8_t>& img, int w, int h) {
  constexpr int kCells = 32;
  const int cellW = std::max(2, w / kCells), cellH = std::max(2, h / kCells);
  const int cord = std::max(1, std::min(cellW, cellH) / 6);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool on = (x % cellW) < cord || (y % cellH) < cord;
      if (on) engine::putTexel(img, w, x, y, 0.95f, 0.95f, 0.95f, 1.0f);
      else engine::putTexel(img, w, x, y, 1.0f, 1.0f, 1.0f, 0.0f);
    }
  }
}

void crowd(std::vector<uint8_t>& img, int w, int h) {
  // Seats: dark grey-blue, a little lighter every other row of people.
  constexpr float kShirts[][3] = {{0.85f, 0.12f, 0.10f}, {0.10f, 0.25f, 0.75f}, {0.95f, 0.85f, 0.15f}, {0.95f, 0.95f, 0.95f},
                                  {0.12f, 0.55f, 0.20f}, {0.95f, 0.50f, 0.10f}, {0.55f, 0.15f, 0.60f}, {0.15f, 0.15f, 0.15f}};
  constexpr float kSkin[][3] = {{0.96f, 0.80f, 0.65f}, {0.80f, 0.58f, 0.42f}, {0.45f, 0.30f, 0.20f}};
  const int cell = std::max(3, std::min(w, h) / 32);  // one spectator per cell
  const float rHead = 0.18f * static_cast<float>(cell), rBody = 0.30f * static_cast<float>(cell);
  for (int y = 0; y < h; ++y) {
    const int row = y / cell;
    const float seat = (row % 2 == 0) ? 0.16f : 0.20f;
    for (int x = 0; x < w; ++x) {
      const int col = x / cell;
      // Each cell holds one person (most seats are taken), shifted a little at random.
      const auto cx = static_cast<uint32_t>(col), cy = static_cast<uint32_t>(row);
      const bool taken = engine::render::gridHash01(cx, cy, 2u) < 0.88f;
      const float jx = (engine::render::gridHash01(cx, cy, 3u) - 0.5f) * 0.3f * static_cast<float>(cell);
      const float px = static_cast<float>(x % cell) + 0.5f - 0.5f * static_cast<float>(cell) - jx;
      const float py = static_cast<float>(y % cell) + 0.5f;  // from the cell's top
      const float* c = nullptr;
      if (taken) {
        const float headY = 0.28f * static_cast<float>(cell), bodyY = 0.78f * static_cast<float>(cell);
        if (px * px + (py - headY) * (py - headY) <= rHead * rHead) {
          c = kSkin[static_cast<int>(engine::render::gridHash01(cx, cy, 4u) * 3.0f) % 3];
        } else if (px * px + (py - bodyY) * (py - bodyY) <= rBody * rBody) {
          c = kShirts[static_cast<int>(engine::render::gridHash01(cx, cy, 5u) * 8.0f) % 8];
        }
      }
      const float n = 1.0f + 0.1f * (engine::render::gridHash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 6u) - 0.5f);
      if (c) engine::putTexel(img, w, x, y, c[0] * n, c[1] * n, c[2] * n, 1.0f);
      else engine::putTexel(img, w, x, y, seat * n, seat * n, (seat + 0.06f) * n, 1.0f);
    }
  }
}

}  // namespace

void registerGameTextures() {
  engine::registerTexture("grass", {grass, {256, 256}, false});
  engine::registerTexture("net", {net, {512, 512}, true});
  engine::registerTexture("crowd", {crowd, {512, 256}, false});
}

}  // namespace game
